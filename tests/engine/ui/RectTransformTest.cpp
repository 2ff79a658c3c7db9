/*
 * Checks where widgets end up, from anchors, pivot and size through parent transforms to canvas
 * and screen coordinates. Expected rectangles are worked out by hand for a 1080 x 1920 canvas with
 * its origin at the lower left. Results are read right after a property is set, except in the
 * tween test, which needs frames to run. The last test changes the screen size and match value on
 * one canvas and checks that scale, size and conversions follow together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiScene.h"

namespace {

// Uses EXPECT, so a mismatch reports all differing sides and the test carries on.
void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

// One widget placement with the rectangle it should give in its own space and on the canvas.
struct LayoutCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
  Rect local;   // around the pivot
  Rect canvas;  // a 400 x 200 panel in the middle of a 1080 x 1920 canvas
};

using UiLayout = UiScene;

TEST_F(UiLayout, PlacesWidgetsByAnchorsPivotAndSize) {
  // The panel's lower-left corner is at (340, 860). In the last case the anchors span 100 to 300
  // of its 400 width. The pivot lands at 340 + 100 + 0.25 * 200 + 10 = 500, and the left edge 0.25
  // * 200 = 50 before it, at 450.
  const LayoutCase cases[] = {
      {"centred point",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {100, 50},
       {-50, -25, 100, 50},
       {490, 935, 100, 50}},
      {"top-left corner, pivot at its corner",
       {0, 1},
       {0, 1},
       {0, 1},
       {10, -20},
       {100, 50},
       {0, -50, 100, 50},
       {350, 990, 100, 50}},
      {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}, {-50, 0, 50, 50}, {685, 865, 50, 50}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {-40, -20},
       {-180, -90, 360, 180},
       {360, 870, 360, 180}},
      {"bar along the bottom", {0, 0}, {1, 0}, {.5f, 0}, {0, 5}, {0, 30}, {-200, 0, 400, 30}, {340, 865, 400, 30}},
      {"middle half, pivot off centre",
       {.25f, .5f},
       {.75f, .5f},
       {.25f, .5f},
       {10, 0},
       {0, 40},
       {-50, -20, 200, 40},
       {450, 940, 200, 40}},
  };
  Canvas& canvas = MakeCanvas();
  RectTransform& panel = Widget("Panel", canvas.transform(), {0, 0}, {400, 200});
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform& w = Widget("W", panel, c.position, c.sizeDelta);
    // Anchors and pivot change after position and size were given; anchoredPosition must still
    // read back as set.
    w.SetAnchors(c.anchorMin, c.anchorMax);
    w.pivot = c.pivot;
    ExpectRect(w.rect(), c.local);
    ExpectRect(w.canvasRect(), c.canvas);
    EXPECT_EQ(w.anchoredPosition(), c.position);
    EXPECT_TRUE(w.ContainsCanvasPoint(c.canvas.center()));
    // One unit past the right edge is already outside.
    EXPECT_FALSE(w.ContainsCanvasPoint(c.canvas.max() + Vector2(1, 0)));
    // Removes the widget at once, so each case starts with an empty panel.
    DestroyImmediate(&w.gameObject());
  }
}

TEST_F(UiLayout, OffsetsAreMarginsOfAStretchedWidget) {
  Canvas& canvas = MakeCanvas();
  RectTransform& w = Widget("W", canvas.transform(), {0, 0}, {0, 0});
  w.SetStretch();
  w.SetOffsetMin({20, 100});
  w.SetOffsetMax({-20, -50});
  // 1080 - 20 - 20 = 1040 wide and 1920 - 100 - 50 = 1770 high. The upper offsets are negative
  // because they point inwards from the top right corner.
  ExpectRect(w.canvasRect(), {20, 100, 1040, 1770});
  EXPECT_EQ(w.offsetMin(), Vector2(20, 100));
  EXPECT_EQ(w.offsetMax(), Vector2(-20, -50));
}

TEST_F(UiLayout, ParentScaleAndTurnCarryDownToCanvasCornersAndHits) {
  Canvas& canvas = MakeCanvas();
  RectTransform& panel = Widget("Panel", canvas.transform(), {0, 0}, {400, 200});
  panel.SetLocalScale({2, 2, 1});
  RectTransform& corner = Widget("Corner", panel, {0, 0}, {100, 50});
  corner.SetAnchors({1, 1}, {1, 1});
  corner.pivot = {1, 1};
  RectTransform& fill = Widget("Fill", corner, {0, 0}, {0, 0});
  fill.SetStretch();

  ExpectRect(corner.rect(), {-100, -50, 100, 50});  // own space: no parent scale
  // Doubled around its centre, the panel covers x 140 to 940 and y 760 to 1160. The corner widget
  // grows to 200 x 100 and keeps to the upper right, so it starts at (740, 1060).
  ExpectRect(corner.canvasRect(), {740, 1060, 200, 100});
  ExpectRect(fill.canvasRect(), {740, 1060, 200, 100});
  auto corners = corner.GetCanvasCorners();
  EXPECT_NEAR(corners[0].x, 740, 1e-3);  // lower-left, then clockwise
  EXPECT_NEAR(corners[1].y, 1160, 1e-3);
  EXPECT_NEAR(corners[2].x, 940, 1e-3);
  EXPECT_NEAR(corners[3].y, 1060, 1e-3);
  EXPECT_TRUE(fill.ContainsCanvasPoint({800, 1100}));
  EXPECT_FALSE(fill.ContainsCanvasPoint({700, 1100}));

  // A quarter turn: what sat right of the centre now sits above it.
  panel.SetLocalScale({1, 1, 1});
  // Turning by 90 degrees about z takes the offset (150, 0) to (0, 150), so the widget's centre
  // moves from (690, 960) to (540, 1110).
  panel.SetLocalRotation(Quat::AngleAxis(90, {0, 0, 1}));
  RectTransform& right = Widget("Right", panel, {150, 0}, {20, 20});
  EXPECT_TRUE(right.ContainsCanvasPoint({540, 1110}));
  EXPECT_FALSE(right.ContainsCanvasPoint({690, 960}));

  // Squashed flat: nothing to hit.
  panel.SetLocalScale({0, 1, 1});
  // With x scaled to 0 the widget collapses onto the panel's centre, the very point tested. A zero
  // scale cannot be inverted, so the hit test has to answer no.
  EXPECT_FALSE(right.ContainsCanvasPoint({540, 960}));
}

TEST_F(UiLayout, TweenPositionMovesTheAnchoredPosition) {
  platform->SetFrameStep(0.1);
  Canvas& canvas = MakeCanvas();
  RectTransform& w = Widget("W", canvas.transform(), {0, -740}, {265, 40});
  auto& slide = w.gameObject().AddComponent<TweenPosition>();
  slide.from = {0, -740, 0};
  slide.to = {300, -740, 0};
  slide.duration = 0.2f;
  slide.PlayForward();
  // At 0.1 seconds a frame the 0.2 second tween needs about two frames. The extra ones show that
  // it stops exactly at its end value.
  Frames(5);
  EXPECT_EQ(w.anchoredPosition(), Vector2(300, -740));
  // The centre is at (840, 220); taking off half of 265 x 40 gives the lower-left corner (707.5,
  // 200).
  ExpectRect(w.canvasRect(), {540 + 300 - 132.5f, 960 - 740 - 20, 265, 40});
}

// A screen size and match value with the scale factor they should give for the 1080 x 1920
// reference.
struct ScaleCase {
  int width, height;
  float match, scale;
};

using UiCanvasScale = UiScene;

TEST_F(UiCanvasScale, BlendsWidthAndHeightInLogSpace) {
  // The scale is (width / 1080)^(1 - match) * (height / 1920)^match. For 1080 x 2340 at 0.5 that
  // is the square root of 1.21875, about 1.104; a plain average would give 1.109 and fail the
  // check.
  const ScaleCase cases[] = {
      {1080, 1920, 0.5f, 1.0f},
      {540, 960, 0.5f, 0.5f},  // the default window
      {1440, 2560, 0.5f, 4.0f / 3},
      {1080, 2340, 0.5f, std::sqrt(2340.0f / 1920)},  // a taller phone: halfway in log space
      {1080, 2340, 0.0f, 1.0f},
      {1080, 2340, 1.0f, 2340.0f / 1920},
      {540, 1260, 0.5f, std::sqrt(0.5f * 1260 / 1920)},  // 9:21
  };
  Canvas& canvas = MakeCanvas();
  RectTransform& full = Widget("Full", canvas.transform(), {0, 0}, {0, 0});
  full.SetStretch();
  RectTransform& bar = Widget("Bar", canvas.transform(), {0, -740}, {265, 40});
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
    platform->SetScreenSize({c.width, c.height});
    // The canvas is reused from case to case, so the new size and match must count at once,
    // without a frame in between.
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4);
    Vector2 size = canvas.size();
    // The canvas size is the screen divided by the scale: 540 / 0.5 = 1080.
    EXPECT_NEAR(size.x, c.width / c.scale, 1e-2);
    EXPECT_NEAR(size.y, c.height / c.scale, 1e-2);
    // The canvas root covers the screen exactly, whatever its aspect.
    Rect screen =
        Rect::MinMax(canvas.CanvasToScreen(full.canvasRect().min()), canvas.CanvasToScreen(full.canvasRect().max()));
    ExpectRect(screen, {0, 0, float(c.width), float(c.height)}, 1e-2f);
    // A widget keeps its canvas size and its place from the centre.
    Vector2 centre = *UiTest::ScreenCentre(bar);
    EXPECT_NEAR(centre.x, c.width / 2.0f, 1e-2);
    // For the 540 x 960 screen this is 480 - 740 * 0.5 = 110 pixels from the bottom.
    EXPECT_NEAR(centre.y, c.height / 2.0f - 740 * c.scale, 1e-2);
    EXPECT_NEAR(bar.canvasRect().width, 265, 1e-3);
    // Converting to the screen and back must return the same point at any scale.
    Vector2 back = canvas.ScreenToCanvas(canvas.CanvasToScreen({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
  }
}

}  // namespace
