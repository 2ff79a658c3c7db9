/*
 * Draws repeating patterns onto one square canvas and hands it over as a texture. The constructor
 * turns wrapping on before anything is painted, callers then layer pieces in the order they want
 * them to cover each other, and Finish converts the result. Spots, Leaves and Sparkles share one
 * random stream, also open to callers, so adding or reordering such calls changes every scattered
 * piece after them.
 */
#include "game/content/art/PatternPainter.h"

#include <cmath>

namespace {
using V = Vector2;
using S = VectorShape;
}  // namespace

PatternPainter::PatternPainter(uint64_t seed, int pixels) : painter_(pixels, pixels), random_(seed) {
  painter_.SetWrap(true);
}

Color PatternPainter::Hex(uint32_t rgb, float alpha) { return ColorFromRgb(rgb, alpha); }

void PatternPainter::Stripes(bool horizontal, int count, float width, const Color& c, float offset) {
  const float n = static_cast<float>(size());
  for (int i = 0; i < count; ++i) {
    // With 128 pixels and four bands the centres are 0, 32, 64 and 96; the first straddles the
    // edge and relies on the wrap for its other half.
    const float at = offset + n * i / count;
    const S band = horizontal ? S::RoundRect({-1, at - width / 2}, {n + 1, at + width / 2}, 0)
                              : S::RoundRect({at - width / 2, -1}, {at + width / 2, n + 1}, 0);
    painter_.Fill(band, c);
  }
}

void PatternPainter::Diagonal(int count, float width, const Color& c) {
  const float n = static_cast<float>(size());
  for (int i = 0; i < count; ++i) {
    const float x = n * i / count;
    // Each band runs corner to corner, so the wrap joins it to itself.
    painter_.Fill(S::Line({x - n, n}, {x, 0}, width), c);
    // The same band one tile further right. For x = 32 on 128 pixels, the first line meets the
    // left edge at y 32 and this one meets the right edge at y 32, so they join.
    painter_.Fill(S::Line({x, n}, {x + n, 0}, width), c);
  }
}

void PatternPainter::Waves(int count, float amplitude, float width, const Color& c, float offset) {
  const float n = static_cast<float>(size());
  for (int i = 0; i < count; ++i) {
    const float y = offset + n * i / count;
    std::vector<V> points;
    for (int k = 0; k <= 32; ++k) {
      const float x = n * k / 32.0f;
      // Two whole sine periods fit the width, so the first and last points have equal height and
      // slope. A fractional number of periods would break the seam.
      points.push_back({x, y + amplitude * std::sin(x / n * 2.0f * 3.14159265f * 2.0f)});
    }
    painter_.Fill(S::Polyline(points, width), c);
  }
}

void PatternPainter::Spots(int count, float minRadius, float maxRadius, const Color& c, float softness) {
  const float n = static_cast<float>(size());
  for (int i = 0; i < count; ++i) {
    const V at{random_.NextFloat(0, n), random_.NextFloat(0, n)};
    const float r = random_.NextFloat(minRadius, maxRadius);
    const float stretch = random_.NextFloat(0.7f, 1.3f);
    // Multiplying one radius and dividing the other keeps the area: r 10 with stretch 1.3 gives 13
    // by 7.7. A radius can thus pass maxRadius.
    const S spot = S::Ellipse(at, {r * stretch, r / stretch}, random_.NextFloat(0, 180));
    if (softness > 0.0f) {
      painter_.Shadow(spot, {0, 0}, softness, c);
    } else {
      painter_.Fill(spot, c);
    }
  }
}

void PatternPainter::Rings(int perRow, float thickness, const Color& c) {
  const float n = static_cast<float>(size());
  const float step = n / perRow;
  // Rows are half a step apart, hence twice as many as columns. The even count also keeps the
  // alternating shift intact across the top and bottom seam.
  for (int row = 0; row < perRow * 2; ++row) {
    for (int col = 0; col < perRow; ++col) {
      const V at{col * step + (row % 2) * step * 0.5f, row * step * 0.5f};
      painter_.Fill(S::Ring(at, step * 0.42f, thickness), c);
    }
  }
}

void PatternPainter::Leaves(int count, float length, const Color& c) {
  const float n = static_cast<float>(size());
  for (int i = 0; i < count; ++i) {
    const V at{random_.NextFloat(0, n), random_.NextFloat(0, n)};
    const float l = length * random_.NextFloat(0.7f, 1.2f);
    painter_.Fill(S::Ellipse(at, {l * 0.28f, l * 0.5f}, random_.NextFloat(0, 180)), c);
  }
}

void PatternPainter::Sparkles(int count, float size, const Color& c) {
  // The parameter hides the method of the same name, hence this->.
  const float n = static_cast<float>(this->size());
  for (int i = 0; i < count; ++i) {
    const V at{random_.NextFloat(0, n), random_.NextFloat(0, n)};
    const float s = size * random_.NextFloat(0.6f, 1.2f);
    painter_.Fill(S::Star(at, s, s * 0.25f, 4), c);
  }
}

void PatternPainter::Zigzag(bool horizontal, int count, int teeth, float amplitude, float width, const Color& c) {
  const float n = static_cast<float>(size());
  for (int i = 0; i < count; ++i) {
    const float at = n * (i + 0.5f) / count;
    std::vector<V> points;
    // Starts and ends on an even k, so both ends lie on the same side and meet at the seam. Needs
    // at least one tooth, because along divides by their number.
    for (int k = 0; k <= teeth * 2; ++k) {
      const float along = n * k / (teeth * 2.0f);
      const float across = at + (k % 2 == 0 ? -amplitude : amplitude);
      points.push_back(horizontal ? V{along, across} : V{across, along});
    }
    painter_.Fill(S::Polyline(points, width), c);
  }
}

Texture PatternPainter::Finish() {
  Texture t = painter_.ToTexture();
  t.wrap = TextureWrap::Repeat;
  t.filter = TextureFilter::Trilinear;
  return t;
}
