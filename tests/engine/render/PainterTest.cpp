/*
 * Paints shapes onto small canvases and reads back single pixels picked to lie well inside, well
 * outside or right on an edge. Drawing coordinates start at the top left with y down, and pixel n
 * spans n to n + 1, so its centre is at n + 0.5. Fills build up in call order, which the
 * compositing and outline tests rely on, while scale and wrap are set on the painter before the
 * shapes they affect. Only the texture made from a painter has its rows the other way up.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/Painter.h"

namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

TEST(PainterTest, CircleEdgeIsPartlyCoveredCentreFullOutsideEmpty) {
  Painter p(64, 64);
  // Radius 20.5 puts the rim at x = 52.5, the centre of pixel 52.
  p.Fill(VectorShape::Circle({32, 32}, 20.5f), kRed);
  EXPECT_FLOAT_EQ(p.GetPixel(32, 32).a, 1.0f);
  // Pixel 52's centre sits on the rim: about half in.
  const float edge = p.GetPixel(52, 31).a;
  EXPECT_GT(edge, 0.3f);
  EXPECT_LT(edge, 0.7f);
  EXPECT_EQ(p.GetPixel(56, 32).a, 0.0f);
  EXPECT_EQ(p.GetPixel(2, 2).a, 0.0f);
  // Edge pixels keep the fill colour; only the alpha fades.
  EXPECT_NEAR(p.GetPixel(52, 31).r, 1.0f, 1e-4f);
}

TEST(PainterTest, StarFillsItsPointsAndLeavesItsNotches) {
  Painter p(100, 100);
  p.Fill(VectorShape::Star({50, 50}, 45, 18, 5), kRed);
  for (int i = 0; i < 5; ++i) {
    // OnCircle takes degrees. Radius 38 lies just inside a tip that reaches 45; 36 degrees further
    // on, halfway to the next tip, radius 34 is already in the open.
    const Vector2 tip = VectorShape::OnCircle({50, 50}, 38, 72.0f * i);
    const Vector2 notch = VectorShape::OnCircle({50, 50}, 34, 72.0f * i + 36.0f);
    EXPECT_GT(p.GetPixel(int(tip.x), int(tip.y)).a, 0.9f) << "point " << i;
    EXPECT_EQ(p.GetPixel(int(notch.x), int(notch.y)).a, 0.0f) << "notch " << i;
  }
  EXPECT_FLOAT_EQ(p.GetPixel(50, 50).a, 1.0f);
}

TEST(PainterTest, SelfCrossingStarKeepsItsMiddleAndReversedContourCutsAHole) {
  // A pentagram drawn in one stroke winds twice round its middle: non-zero fills it.
  std::vector<Vector2> pentagram;
  // Steps of 144 degrees visit the corners in the order 0, 144, 288, 72, 216, which makes the
  // lines cross.
  for (int i = 0; i < 5; ++i) pentagram.push_back(VectorShape::OnCircle({50, 50}, 45, 144.0f * i));
  Painter star(100, 100);
  star.Fill(VectorShape::Polygon(pentagram), kRed);
  EXPECT_FLOAT_EQ(star.GetPixel(50, 50).a, 1.0f);

  VectorShape frame = VectorShape::Polygon({{10, 10}, {90, 10}, {90, 90}, {10, 90}});
  // These corners run the opposite way round, so in the middle the windings cancel, +1 - 1 = 0,
  // while (20, 50) is inside the outer square alone.
  frame.AddContour({{30, 30}, {30, 70}, {70, 70}, {70, 30}});
  Painter framed(100, 100);
  framed.Fill(frame, kRed);
  EXPECT_EQ(framed.GetPixel(50, 50).a, 0.0f);
  EXPECT_FLOAT_EQ(framed.GetPixel(20, 50).a, 1.0f);
}

TEST(PainterTest, HalfTransparentColoursCompositeOver) {
  Painter p(8, 8);
  const VectorShape all = VectorShape::RoundRect({0, 0}, {8, 8}, 0);
  p.Fill(all, Color(1, 0, 0, 0.5f));
  p.Fill(all, Color(0, 0, 1, 0.5f));
  const Color c = p.GetPixel(4, 4);
  // Alpha is 0.5 + 0.5 * 0.5 = 0.75. Red keeps 0.25 of that and blue 0.5, and the colour is read
  // back divided by alpha: 1/3 and 2/3.
  EXPECT_NEAR(c.a, 0.75f, 1e-4f);
  EXPECT_NEAR(c.r, 1.0f / 3.0f, 1e-4f);
  EXPECT_NEAR(c.g, 0.0f, 1e-4f);
  EXPECT_NEAR(c.b, 2.0f / 3.0f, 1e-4f);
  // The top colour is the first argument, so this equals the red fill followed by the blue one.
  const Color same = Painter::Over(Color(0, 0, 1, 0.5f), Color(1, 0, 0, 0.5f));
  EXPECT_NEAR(same.r, c.r, 1e-4f);
  EXPECT_NEAR(same.a, c.a, 1e-4f);
  // Opaque over anything is the top colour; clear over a colour leaves it.
  EXPECT_EQ(Painter::Over(kBlue, kRed), kBlue);
  EXPECT_EQ(Painter::Over(Color(0.0f), kRed), kRed);
}

TEST(PainterTest, TextureRowsRunBottomUpAndClearPixelsBorrowNeighbourColour) {
  Painter p(4, 4);
  p.Fill(VectorShape::RoundRect({0, 0}, {4, 1}, 0), kRed);  // the top row
  const Texture t = p.ToTexture("strip");
  EXPECT_EQ(t.name, "strip");
  EXPECT_EQ(t.GetPixel(0, 3), kRed);
  // Clear, but red like the row above it, so that filtering across the edge does not mix in black.
  const Color below = t.GetPixel(0, 2);
  EXPECT_EQ(below.a, 0.0f);
  EXPECT_EQ(below.r, 1.0f);
  // Three rows from the paint the pixel is still all zero, so the borrowed colour does not run
  // through the whole picture.
  EXPECT_EQ(t.GetPixel(0, 0), Color(0.0f));
}

TEST(PainterTest, OutlineCutAndWrapShapes) {
  Painter p(64, 64);
  const VectorShape disc = VectorShape::Circle({32, 32}, 10);
  // The width counts outwards from the edge: the pixel 12 to 13 from the centre is solid blue,
  // where a line centred on radius 10 would have ended at 12.
  p.Outline(disc, 4, kBlue);
  // Filled after the outline, so red covers whatever the outline left inside the disc.
  p.Fill(disc, kRed);
  EXPECT_EQ(p.GetPixel(32 + 12, 32), kBlue);  // on the rim
  EXPECT_EQ(p.GetPixel(32 + 5, 32), kRed);
  EXPECT_EQ(p.GetPixel(32 + 16, 32).a, 0.0f);

  Painter holed(64, 64);
  holed.Fill(VectorShape::Circle({32, 32}, 20).Subtract(VectorShape::Circle({32, 32}, 8)), kRed);
  EXPECT_EQ(holed.GetPixel(32, 32).a, 0.0f);
  EXPECT_EQ(holed.GetPixel(32 + 14, 32).a, 1.0f);

  Painter tile(32, 32);
  tile.SetWrap(true);
  // The circle spans x = 25 to 37 on a tile 32 wide, so 32 to 37 comes back as 0 to 5.
  tile.Fill(VectorShape::Circle({31, 16}, 6), kRed);
  EXPECT_EQ(tile.GetPixel(2, 16).a, 1.0f);  // came back in on the left
  EXPECT_EQ(tile.GetPixel(16, 16).a, 0.0f);
}

TEST(PainterTest, ScaledDrawingGradientsAndSoftShadows) {
  Painter p(200, 200);
  p.SetScale(2.0f);  // a 100-unit drawing on 200 pixels
  // The gradient runs in drawing units while GetPixel takes real pixels: pixel 100 is about unit
  // 50, halfway between the colours.
  p.Fill(VectorShape::RoundRect({0, 0}, {100, 100}, 0), Painter::Paint::Vertical(0, kRed, 100, kBlue));
  EXPECT_GT(p.GetPixel(100, 1).r, 0.95f);
  EXPECT_GT(p.GetPixel(100, 198).b, 0.95f);
  EXPECT_NEAR(p.GetPixel(100, 100).r, 0.5f, 0.02f);

  Painter s(100, 100);
  // The offset moves the centre to (60, 50) and the right rim to x = 80, where the blur leaves
  // partial cover.
  s.Shadow(VectorShape::Circle({50, 50}, 20), {10, 0}, 12, Color(0, 0, 0, 1));
  EXPECT_GT(s.GetPixel(60, 50).a, 0.95f);   // the moved middle
  const float soft = s.GetPixel(80, 50).a;  // on the old hard edge
  EXPECT_GT(soft, 0.2f);
  EXPECT_LT(soft, 0.8f);
  EXPECT_EQ(s.GetPixel(10, 50).a, 0.0f);
}

TEST(PainterTest, EmptyAndBrokenShapesPaintNothingAndHugeOnesFillThePicture) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::pair<const char*, VectorShape> nothing[] = {
      {"empty", VectorShape()},
      {"two-point polygon", VectorShape::Polygon({{1, 1}, {6, 6}})},
      {"NaN centre", VectorShape::Circle({nan, 4}, 3)},
      {"infinite radius", VectorShape::Circle({4, 4}, inf)},
      {"NaN corner", VectorShape::Polygon({{0, 0}, {8, 0}, {nan, 8}})},
      {"cut to nothing", VectorShape::Circle({4, 4}, 3).Intersect(VectorShape::Circle({40, 40}, 1))},
  };
  // Pixel (4, 4) is where most of these shapes would show if a bad number got through. Wrap is
  // turned on last, so the plain calls run without it.
  for (const auto& [label, shape] : nothing) {
    Painter p(8, 8);
    p.Fill(shape, kRed);
    p.Shadow(shape, {1, 1}, 2, kRed);
    p.Erase(shape);
    p.SetWrap(true);
    p.Fill(shape, kRed, nan);
    EXPECT_EQ(p.GetPixel(4, 4).a, 0.0f) << label;
  }
  Painter huge(8, 8);
  // A radius of 1e30 does not fit an int, so the fill has to be limited to the canvas before it
  // works in whole pixels.
  huge.Fill(VectorShape::Circle({4, 4}, 1e30f), kBlue);
  EXPECT_EQ(huge.GetPixel(0, 0), kBlue);
  EXPECT_EQ(huge.GetPixel(7, 7), kBlue);
  // A blur far wider than the picture still leaves a shadow, spread thin.
  Painter blurred(8, 8);
  // The offset is NaN as well, and that must not make the shadow vanish.
  blurred.Shadow(VectorShape::Circle({4, 4}, 2), {nan, 0}, 1e30f, kRed);
  EXPECT_GT(blurred.GetPixel(4, 4).a, 0.0f);
}

}  // namespace
