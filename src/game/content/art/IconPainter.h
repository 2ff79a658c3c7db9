#pragma once

#include <cstdint>
#include <string>

#include "engine/render/Painter.h"
#include "engine/ui/SpriteAtlas.h"

// The game's sprite style on top of the Painter: art is drawn in a box of
// `units` (100 across by default) whatever the pixel size, with a bold dark
// outline, a gradient that is lighter at the top, a glossy top highlight and
// bright colours, so icons stay readable at 64 pixels on a phone.
class IconPainter {
 public:
  // A square picture.
  explicit IconPainter(int pixels, float units = 100.0f) : IconPainter(pixels, pixels, units) {}
  // `units` across the width; the height keeps the same scale.
  IconPainter(int widthPixels, int heightPixels, float units);

  Painter& painter() { return painter_; }
  float unitsHigh() const { return painter_.height() / painter_.scale(); }

  // Outline, gradient fill and highlight: the look of every solid part.
  void Bold(const VectorShape& shape, const Color& base, float outline = kOutline);
  // The same without the top highlight (small parts, details).
  void Flat(const VectorShape& shape, const Color& base, float outline = kOutline);
  // Just the fill, no outline (details drawn over a bold part).
  void Fill(const VectorShape& shape, const Color& color) { painter_.Fill(shape, color); }
  void Fill(const VectorShape& shape, const Painter::Paint& paint) { painter_.Fill(shape, paint); }
  // A white gloss over the upper part of the shape.
  void Highlight(const VectorShape& shape, float strength = 0.45f);
  // A soft dark drop under the shape, drawn before it.
  void DropShadow(const VectorShape& shape, float distance = 3.0f);
  // The round coloured tile icons sit on (centre 50,50, radius 46).
  void Tile(const Color& base);

  // The picture as a sprite; `border` in units (left, bottom, right, top) makes it nine-slice.
  SpriteImage Finish(const Vector4& border = Vector4(0.0f));

  static Color Hex(uint32_t rgb, float alpha = 1.0f);
  static Color Lighter(const Color& c, float amount);
  static Color Darker(const Color& c, float amount);

  static constexpr float kOutline = 4.0f;
  // The outline colour: a deep violet, warmer than black.
  static constexpr Color kInk{43.0f / 255.0f, 31.0f / 255.0f, 61.0f / 255.0f, 1.0f};

 private:
  Painter painter_;
};
