#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/UiImageGeometry.h"

// The UI's triangles for one frame in screen pixels (origin lower-left),
// split into runs that each become one draw call: a run ends only where the
// texture or the clip changes.
class UiBatch {
 public:
  struct Vertex {
    float x, y;
    float u, v;
    uint8_t rgba[4];
  };
  using Scissor = std::array<int, 4>;  // x, y, width, height in pixels
  struct Run {
    TexturePtr texture;                      // null: the plain white texture
    const RenderTexture* picture = nullptr;  // instead of texture: a camera's picture
    bool clipped = false;
    Scissor scissor{0, 0, 0, 0};
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
  };

  void Clear();
  // What the next triangles draw with.
  void Use(const TexturePtr& texture, bool clipped, const Scissor& scissor);
  // The same with a camera's picture (alive until the batch is drawn).
  void UsePicture(const RenderTexture* picture, bool clipped, const Scissor& scissor);
  // A mesh in a widget's own space through `toPixels`, moved by `offset`
  // (widget units) first.
  void Add(const UiImageGeometry::Mesh& mesh, const Matrix4x4& toPixels, const Color& color,
           Vector2 offset = Vector2(0.0f));
  // One quad already in pixels.
  void AddPixelQuad(Rect pixels, Rect uv, const Color& color);

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  // Runs with something in them.
  const std::vector<Run>& runs() const { return runs_; }

  static void Pack(const Color& c, uint8_t out[4]);

 private:
  Run& Current();

  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Run> runs_;
  TexturePtr texture_;
  const RenderTexture* picture_ = nullptr;
  bool clipped_ = false;
  Scissor scissor_{0, 0, 0, 0};
};
