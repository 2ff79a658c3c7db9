/*
 * Checks how UI meshes are gathered into shared vertex and index lists and split into runs, each
 * drawable with one texture and clip. Use sets the state for the Add calls after it. No OpenGL
 * context is needed, as the results are plain lists.
 */
#include "engine/render/gl/UiBatch.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(UiBatchTest, RunsBreakOnlyOnTextureOrClipChanges) {
  auto atlas = std::make_shared<Texture>(4, 4);
  auto icon = std::make_shared<Texture>(4, 4);
  const UiBatch::Scissor list{10, 20, 30, 40}, other{0, 0, 5, 5};
  UiImageGeometry::Mesh quad;
  quad.AddQuad(Rect(0, 0, 10, 10), Rect(0, 0, 1, 1));

  UiBatch batch;
  auto add = [&](const TexturePtr& t, bool clipped, const UiBatch::Scissor& s) {
    batch.Use(t, clipped, s);
    batch.Add(quad, Matrix4x4(1.0f), Color(1.0f));
  };
  add(atlas, false, list);
  add(atlas, false, other);  // the scissor of an unclipped draw does not matter
  add(icon, false, list);
  add(icon, true, list);
  add(icon, true, list);
  add(icon, true, other);
  add(atlas, false, list);
  // Seven quads of six indices give five runs. The last atlas quad does not rejoin the first run,
  // since that would change the drawing order.
  ASSERT_EQ(batch.runs().size(), 5u);
  const int counts[] = {12, 6, 12, 6, 6};
  uint32_t first = 0;
  for (size_t i = 0; i < batch.runs().size(); ++i) {
    EXPECT_EQ(batch.runs()[i].indexCount, static_cast<uint32_t>(counts[i])) << i;
    EXPECT_EQ(batch.runs()[i].firstIndex, first) << i;
    // Runs follow each other without gaps, starting at 0, 12, 18, 30 and 36.
    first += counts[i];
  }
  EXPECT_EQ(batch.runs()[2].scissor, list);
  EXPECT_EQ(batch.runs()[3].scissor, other);
  EXPECT_EQ(batch.vertices().size(), 7u * 4u);
  EXPECT_EQ(batch.indices().back(), 7u * 4u - 1u);  // indices point into the shared vertex list
}

TEST(UiBatchTest, MeshGoesThroughTheMatrixAfterItsOffset) {
  UiImageGeometry::Mesh quad;
  quad.AddQuad(Rect(0, 0, 10, 10), Rect(0, 0, 1, 1));
  UiBatch batch;
  batch.Use(nullptr, false, {});
  // Twice the size, turned a quarter, then moved to (100, 50).
  Matrix4x4 m = glm::translate(Matrix4x4(1.0f), Vector3(100, 50, 0)) *
                glm::rotate(Matrix4x4(1.0f), glm::radians(90.0f), Vector3(0, 0, 1)) *
                glm::scale(Matrix4x4(1.0f), Vector3(2, 2, 1));
  // The upper right corner (10, 10) is offset to (15, 10), scaled to (30, 20), turned to (-20, 30)
  // and moved to (80, 80).
  batch.Add(quad, m, Color(1, 0.5f, 0, 0.25f), Vector2(5, 0));
  const UiBatch::Vertex& upperRight = batch.vertices()[2];  // local (15, 10)
  EXPECT_NEAR(upperRight.x, 100 - 20, 1e-4f);
  EXPECT_NEAR(upperRight.y, 50 + 30, 1e-4f);
  EXPECT_EQ(upperRight.rgba[0], 255);
  // Channels are rounded, not cut off: 0.5 * 255 = 127.5 becomes 128 and 63.75 becomes 64.
  EXPECT_EQ(upperRight.rgba[1], 128);
  EXPECT_EQ(upperRight.rgba[3], 64);
}

}  // namespace
