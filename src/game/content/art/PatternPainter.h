#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Random.h"
#include "engine/render/Painter.h"

// Tileable pattern pieces for the weapon and costume textures: every shape
// wraps round the edges, so the picture repeats without seams. Placement
// that looks scattered comes from a seeded Random, so a name always paints
// the same picture.
class PatternPainter {
 public:
  PatternPainter(uint64_t seed, int pixels = kPixels);

  Painter& painter() { return painter_; }
  Random& random() { return random_; }
  int size() const { return painter_.width(); }

  void Base(const Color& c) { painter_.Clear(c); }
  // Bands across (horizontal) or down the picture, `count` of them.
  void Stripes(bool horizontal, int count, float width, const Color& c, float offset = 0.0f);
  // Stripes at 45 degrees.
  void Diagonal(int count, float width, const Color& c);
  // Wavy horizontal bands.
  void Waves(int count, float amplitude, float width, const Color& c, float offset = 0.0f);
  // Scattered round spots, radii between the two values.
  void Spots(int count, float minRadius, float maxRadius, const Color& c, float softness = 0.0f);
  // Rows of small rings offset every other row: chainmail, scales.
  void Rings(int perRow, float thickness, const Color& c);
  // Scattered leaf or flake shapes turned at random.
  void Leaves(int count, float length, const Color& c);
  // Scattered little four-point sparkles.
  void Sparkles(int count, float size, const Color& c);
  // Jagged polylines across the picture: cracks, zigzags.
  void Zigzag(bool horizontal, int count, int teeth, float amplitude, float width, const Color& c);

  Texture Finish();

  static Color Hex(uint32_t rgb, float alpha = 1.0f);
  static constexpr int kPixels = 128;

 private:
  Painter painter_;
  Random random_;
};
