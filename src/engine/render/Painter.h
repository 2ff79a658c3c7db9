#pragma once

#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Texture.h"
#include "engine/render/VectorShape.h"

// Paints anti-aliased vector shapes into a picture on the CPU, for the
// game's icons, panels and patterns. Coordinates are drawing coordinates
// (x right, y down from the top-left corner, see VectorShape) in units of
// `scale` pixels, so art drawn in a 100-unit box paints at any size.
// Colours are straight (not premultiplied) RGBA; shapes go "over" what is
// there. ToTexture turns the picture the right way up for the renderer.
class Painter {
 public:
  // A colour source: flat, or a two-colour gradient along a line or out from a point.
  struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color a{1.0f};
    Color b{1.0f};
    Vector2 from{0.0f};
    Vector2 to{0.0f, 1.0f};
    float radius = 1.0f;

    static Paint Solid(const Color& c);
    static Paint Linear(Vector2 from, const Color& a, Vector2 to, const Color& b);
    static Paint Vertical(float top, const Color& a, float bottom, const Color& b);
    static Paint Radial(Vector2 centre, float radius, const Color& inner, const Color& outer);
    Color At(Vector2 p) const;
  };

  Painter(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Pixels per drawing unit for everything passed in afterwards.
  void SetScale(float pixelsPerUnit) { scale_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f; }
  float scale() const { return scale_; }
  // Shapes that cross an edge come back in on the far side: tiling patterns.
  void SetWrap(bool wrap) { wrap_ = wrap; }

  void Clear(const Color& c = Color(0.0f));
  // The shape grown by `grow` units (negative shrinks) filled with the paint.
  void Fill(const VectorShape& shape, const Paint& paint, float grow = 0.0f);
  void Fill(const VectorShape& shape, const Color& color, float grow = 0.0f) { Fill(shape, Paint::Solid(color), grow); }
  // The shape grown by `width` in one colour; the fill drawn next sits on it as a rim.
  void Outline(const VectorShape& shape, float width, const Color& color) { Fill(shape, color, width); }
  // A copy blurred over `blur` units and moved by `offset`: drop shadows and glows.
  void Shadow(const VectorShape& shape, Vector2 offset, float blur, const Color& color, float grow = 0.0f);
  // Takes the shape out of what is painted (clear corners, punched holes).
  void Erase(const VectorShape& shape);

  // Pixel (x, y) counted from the top-left, straight alpha; clear outside.
  Color GetPixel(int x, int y) const;
  // Puts one colour over one pixel.
  void Blend(int x, int y, const Color& c);
  // `top` over `bottom`, both straight alpha.
  static Color Over(const Color& top, const Color& bottom);

  // Rows bottom-up. Clear pixels take the colour of painted neighbours so
  // filtering never pulls a dark fringe in at the edges.
  Texture ToTexture(std::string name = {}) const;

 private:
  enum class Mode { Over, Erase };
  // Every copy of the shape that lands on the picture (one, or up to nine when wrapping).
  template <class F>
  void ForEachCopy(const VectorShape& shape, float margin, F&& draw);
  // `mask` holds w x h coverages, rows `stride` apart.
  void Composite(int x0, int y0, int w, int h, const float* mask, int stride, const Paint& paint, Mode mode);

  int width_ = 0;
  int height_ = 0;
  float scale_ = 1.0f;
  bool wrap_ = false;
  std::vector<float> pixels_;  // premultiplied RGBA, rows top-down
};
