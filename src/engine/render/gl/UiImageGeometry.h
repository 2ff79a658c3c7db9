#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

struct SpriteImage;

// The triangles of an image in its widget's own space: a plain quad, a
// nine-slice whose borders keep their size while the middle stretches, and
// the part of either that a fill shows. Appends to the mesh, so several
// images can share one.
class UiImageGeometry {
 public:
  struct Vertex {
    Vector2 position;
    Vector2 uv;
  };
  struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    void Clear() {
      vertices.clear();
      indices.clear();
    }
    void AddQuad(Rect r, Rect uv);
  };

  struct Shape {
    Rect rect;  // where it goes
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    // Nine-slice borders in the rect's units and in uv (left, bottom, right, top); zero for none.
    Vector4 border{0.0f};
    Vector4 uvBorder{0.0f};
    // Uv per rect unit at the sprite's own size; 0 leaves the middle unlimited.
    Vector2 uvPerUnit{0.0f};
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
  };

  // The shape for an image with this sprite in `rect` (the sprite's border
  // pixels over its pixelsPerUnit give the border in rect units).
  static Shape ShapeFor(const Image& image, const SpriteImage& sprite, Rect rect);
  static void Build(const Shape& shape, Mesh& out);

 private:
  static void Sliced(const Shape& s, Rect window, Mesh& out);
  static void Radial(const Shape& s, Mesh& out);
};
