/*
 * Gathers UI geometry into shared vertex and index arrays, cut into runs that each have one
 * texture or picture and one clip state. Use() or UsePicture() sets that state, and the Add calls
 * append under it through Current().
 */
#include "engine/render/gl/UiBatch.h"

#include <utility>

void UiBatch::Clear() {
  vertices_.clear();
  indices_.clear();
  runs_.clear();
  texture_.reset();
  picture_ = nullptr;
  clipped_ = false;
}

void UiBatch::Use(const TexturePtr& texture, bool clipped, const Scissor& scissor) {
  texture_ = texture;
  picture_ = nullptr;
  clipped_ = clipped;
  // Zeroed when unclipped so that leftover rectangles don't keep equal runs apart.
  scissor_ = clipped ? scissor : Scissor{0, 0, 0, 0};
}

void UiBatch::UsePicture(const RenderTexture* picture, bool clipped, const Scissor& scissor) {
  // Use() resets picture_, so the picture must be set after it.
  Use(nullptr, clipped, scissor);
  picture_ = picture;
}

// Opens a run only when geometry arrives and the state differs from the last run's, so a state
// change with nothing added leaves no empty run. The reference holds until the next run is pushed.
UiBatch::Run& UiBatch::Current() {
  if (!runs_.empty()) {
    Run& last = runs_.back();
    if (last.texture.get() == texture_.get() && last.picture == picture_ && last.clipped == clipped_ &&
        last.scissor == scissor_)
      return last;
  }
  Run run;
  run.texture = texture_;
  run.picture = picture_;
  run.clipped = clipped_;
  run.scissor = scissor_;
  run.firstIndex = static_cast<uint32_t>(indices_.size());
  runs_.push_back(std::move(run));
  return runs_.back();
}

void UiBatch::Pack(const Color& c, uint8_t out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = Texture::ToByte(c[i]);
}

void UiBatch::Add(const UiImageGeometry::Mesh& mesh, const Matrix4x4& m, const Color& color, Vector2 offset) {
  if (mesh.indices.empty()) return;
  Run& run = Current();
  const auto base = static_cast<uint32_t>(vertices_.size());
  Vertex v{};
  Pack(color, v.rgba);
  for (const auto& p : mesh.vertices) {
    const float x = p.position.x + offset.x, y = p.position.y + offset.y;
    v.x = m[0][0] * x + m[1][0] * y + m[3][0];
    v.y = m[0][1] * x + m[1][1] * y + m[3][1];
    v.u = p.uv.x;
    v.v = p.uv.y;
    vertices_.push_back(v);
  }
  // Mesh indices count from the mesh's own first vertex: with 8 vertices already stored, index 2
  // becomes 10.
  for (uint32_t i : mesh.indices) indices_.push_back(base + i);
  run.indexCount += static_cast<uint32_t>(mesh.indices.size());
}

// Corners go round from (xMin, yMin) by way of yMax, so triangles 0-1-2 and 0-2-3 cover the quad.
// No matrix is applied.
void UiBatch::AddPixelQuad(Rect r, Rect uv, const Color& color) {
  Run& run = Current();
  const auto base = static_cast<uint32_t>(vertices_.size());
  Vertex v{};
  Pack(color, v.rgba);
  const float xs[4] = {r.xMin(), r.xMin(), r.xMax(), r.xMax()};
  const float ys[4] = {r.yMin(), r.yMax(), r.yMax(), r.yMin()};
  const float us[4] = {uv.xMin(), uv.xMin(), uv.xMax(), uv.xMax()};
  const float vs[4] = {uv.yMin(), uv.yMax(), uv.yMax(), uv.yMin()};
  for (int i = 0; i < 4; ++i) {
    v.x = xs[i];
    v.y = ys[i];
    v.u = us[i];
    v.v = vs[i];
    vertices_.push_back(v);
  }
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  run.indexCount += 6;
}
