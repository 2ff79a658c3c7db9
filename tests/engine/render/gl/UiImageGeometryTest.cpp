#include "engine/render/gl/UiImageGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/ui/SpriteAtlas.h"

namespace {

using Mesh = UiImageGeometry::Mesh;

float Area(const Mesh& m) {
  float area = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vector2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                  c = m.vertices[m.indices[i + 2]].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

Rect Bounds(const Mesh& m) {
  Vector2 lo(1e9f), hi(-1e9f);
  for (const auto& v : m.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  return Rect::MinMax(lo, hi);
}

UiImageGeometry::Shape Filled(FillMethod method, int origin, bool clockwise, float amount) {
  UiImageGeometry::Shape s;
  s.rect = Rect(0, 0, 100, 100);
  s.fillMethod = method;
  s.fillOrigin = origin;
  s.fillClockwise = clockwise;
  s.fillAmount = amount;
  return s;
}

TEST(UiImageGeometryTest, FillsCoverTheRightPartOfTheRect) {
  struct Case {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;
    Rect bounds;
  };
  const Case cases[] = {
      {"full", FillMethod::Radial, 0, true, 1.0f, 10000, Rect(0, 0, 100, 100)},
      {"left half", FillMethod::Horizontal, 0, true, 0.5f, 5000, Rect(0, 0, 50, 100)},
      {"right half", FillMethod::Horizontal, 1, true, 0.5f, 5000, Rect(50, 0, 50, 100)},
      {"bottom quarter", FillMethod::Vertical, 0, true, 0.25f, 2500, Rect(0, 0, 100, 25)},
      {"top quarter", FillMethod::Vertical, 1, true, 0.25f, 2500, Rect(0, 75, 100, 25)},
      {"top clockwise", FillMethod::Radial, 0, true, 0.25f, 2500, Rect(50, 50, 50, 50)},
      {"top anticlockwise", FillMethod::Radial, 0, false, 0.25f, 2500, Rect(0, 50, 50, 50)},
      {"right clockwise, to the corner", FillMethod::Radial, 1, true, 0.125f, 1250, Rect(50, 0, 50, 50)},
      {"bottom clockwise", FillMethod::Radial, 2, true, 0.25f, 2500, Rect(0, 0, 50, 50)},
      {"left anticlockwise", FillMethod::Radial, 3, false, 0.25f, 2500, Rect(0, 0, 50, 50)},
      {"past half, to a corner", FillMethod::Radial, 0, true, 0.625f, 6250, Rect(0, 0, 100, 100)},
      // The sweep is even in angle, not in area: 36 degrees past the bottom reach 36 units along it.
      {"past half", FillMethod::Radial, 0, true, 0.6f, 5908.2f, Rect(13.673f, 0, 86.327f, 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh m;
    UiImageGeometry::Build(Filled(c.method, c.origin, c.clockwise, c.amount), m);
    EXPECT_NEAR(Area(m), c.area, 1.0f);
    const Rect b = Bounds(m);
    EXPECT_NEAR(b.x, c.bounds.x, 0.01f);
    EXPECT_NEAR(b.y, c.bounds.y, 0.01f);
    EXPECT_NEAR(b.width, c.bounds.width, 0.01f);
    EXPECT_NEAR(b.height, c.bounds.height, 0.01f);
    // Cut pieces keep the picture where it was: uv follows position.
    for (const auto& v : m.vertices) {
      EXPECT_NEAR(v.uv.x, v.position.x / 100.0f, 1e-4f);
      EXPECT_NEAR(v.uv.y, v.position.y / 100.0f, 1e-4f);
    }
  }
  for (float nothing : {0.0f, -1.0f}) {
    Mesh m;
    UiImageGeometry::Build(Filled(FillMethod::Radial, 0, true, nothing), m);
    EXPECT_TRUE(m.indices.empty());
  }
}

SpriteImage Panel(int w, int h, float border, float pixelsPerUnit = 1.0f) {
  SpriteImage s;
  s.texture = std::make_shared<Texture>(w, h);
  s.border = Vector4(border);
  s.pixelsPerUnit = pixelsPerUnit;
  return s;
}

TEST(UiImageGeometryTest, NineSliceKeepsCornersAndShrinksThemWhenTheRectIsSmall) {
  Image image;
  {
    Mesh m;
    UiImageGeometry::Build(UiImageGeometry::ShapeFor(image, Panel(32, 32, 8), Rect(0, 0, 200, 100)), m);
    ASSERT_EQ(m.indices.size(), 9u * 6u);
    EXPECT_NEAR(Area(m), 200.0f * 100.0f, 0.1f);
    // The lower-left corner: 8 units, the texture's outer quarter.
    EXPECT_EQ(m.vertices[2].position, Vector2(8, 8));
    EXPECT_EQ(m.vertices[2].uv, Vector2(0.25f, 0.25f));
  }
  {
    // Two texture pixels per unit halve the border.
    Mesh m;
    UiImageGeometry::Build(UiImageGeometry::ShapeFor(image, Panel(32, 32, 8, 2.0f), Rect(0, 0, 200, 100)), m);
    EXPECT_EQ(m.vertices[2].position, Vector2(4, 4));
  }
  {
    // Smaller than its borders: the corners meet, the middle goes.
    Mesh m;
    UiImageGeometry::Build(UiImageGeometry::ShapeFor(image, Panel(32, 32, 8), Rect(0, 0, 10, 40)), m);
    EXPECT_NEAR(Area(m), 400.0f, 0.1f);
    EXPECT_EQ(m.vertices[2].position, Vector2(5, 8));
    EXPECT_EQ(Bounds(m), Rect(0, 0, 10, 40));
  }
  {
    // A middle narrower than the sprite's own takes a centred strip of as many
    // texels as it is wide, so it is not squeezed into a blur; when stretched
    // wide it takes the whole middle.
    for (float width : {92.0f, 400.0f}) {
      SCOPED_TRACE(width);
      Mesh m;
      UiImageGeometry::Build(UiImageGeometry::ShapeFor(image, Panel(128, 128, 44), Rect(0, 0, width, 200)), m);
      ASSERT_EQ(m.indices.size(), 9u * 6u);
      const auto& lowMiddle = m.vertices[4];   // the bottom row's middle cell, its lower-left
      const auto& highMiddle = m.vertices[6];  // and its upper-right
      EXPECT_EQ(lowMiddle.position.x, 44.0f);
      const float texels = std::min(width - 88.0f, 40.0f) / 128.0f;
      EXPECT_NEAR(highMiddle.uv.x - lowMiddle.uv.x, texels, 1e-6f);
      EXPECT_NEAR((highMiddle.uv.x + lowMiddle.uv.x) * 0.5f, 0.5f, 1e-6f);
      EXPECT_EQ(m.vertices[3].uv.x, 44.0f / 128.0f);  // the corner beside it is whole
    }
  }
  {
    // A half-filled bar keeps its left cap whole.
    image.SetFillAmount(0.5f);
    Mesh m;
    UiImageGeometry::Build(UiImageGeometry::ShapeFor(image, Panel(32, 32, 8), Rect(0, 0, 200, 100)), m);
    EXPECT_NEAR(Area(m), 100.0f * 100.0f, 0.1f);
    EXPECT_EQ(Bounds(m), Rect(0, 0, 100, 100));
    EXPECT_EQ(m.indices.size(), 6u * 6u);  // the right column is cut away
  }
}

TEST(UiImageGeometryTest, PreserveAspectFitsTheSpriteInsideTheRect) {
  Image image;
  image.preserveAspect = true;
  SpriteImage wide;
  wide.texture = std::make_shared<Texture>(64, 32);
  struct Case {
    Rect rect, expected;
  };
  for (const Case& c :
       {Case{Rect(0, 0, 100, 100), Rect(0, 25, 100, 50)}, Case{Rect(0, 0, 400, 100), Rect(100, 0, 200, 100)}}) {
    EXPECT_EQ(UiImageGeometry::ShapeFor(image, wide, c.rect).rect, c.expected);
  }
  image.preserveAspect = false;
  EXPECT_EQ(UiImageGeometry::ShapeFor(image, wide, Rect(0, 0, 100, 100)).rect, Rect(0, 0, 100, 100));
}

}  // namespace
