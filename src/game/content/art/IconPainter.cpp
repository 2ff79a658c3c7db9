/*
 * Draws icon parts in units that do not depend on pixel size, layering outline, gradient and gloss
 * on one Painter, then wraps the picture as a sprite. Calls paint in order, so shadows and tiles
 * go before what sits on them, and Finish comes last.
 */
#include "game/content/art/IconPainter.h"

#include <algorithm>
#include <memory>

IconPainter::IconPainter(int widthPixels, int heightPixels, float units) : painter_(widthPixels, heightPixels) {
  // Pixels per unit, from the width alone: 128 pixels over 100 units give 1.28. Units below 1
  // count as 1, which avoids dividing by zero.
  painter_.SetScale(widthPixels / std::max(1.0f, units));
}

Color IconPainter::Hex(uint32_t rgb, float alpha) { return ColorFromRgb(rgb, alpha); }

Color IconPainter::Lighter(const Color& c, float amount) { return {glm::mix(Vector3(c), Vector3(1.0f), amount), c.a}; }

Color IconPainter::Darker(const Color& c, float amount) { return {Vector3(c) * (1.0f - amount), c.a}; }

void IconPainter::Flat(const VectorShape& shape, const Color& base, float outline) {
  // The outline goes first so that the fill lies over it; an outline of 0 skips it.
  if (outline > 0.0f) painter_.Outline(shape, outline, kInk);
  Vector2 lo, hi;
  shape.Bounds(0.0f, lo, hi);
  painter_.Fill(shape, Painter::Paint::Vertical(lo.y, Lighter(base, 0.18f), hi.y, Darker(base, 0.16f)));
}

void IconPainter::Bold(const VectorShape& shape, const Color& base, float outline) {
  Flat(shape, base, outline);
  Highlight(shape);
}

void IconPainter::Highlight(const VectorShape& shape, float strength) {
  Vector2 lo, hi;
  shape.Bounds(0.0f, lo, hi);
  const float h = hi.y - lo.y;
  // 8% of the height, held between 1 and 4: a height of 30 gives 2.4, one of 88 gives 4.
  const float inset = std::clamp(h * 0.08f, 1.0f, 4.0f);
  VectorShape gloss = shape;
  gloss.Intersect(VectorShape::Ellipse({(lo.x + hi.x) * 0.5f, lo.y + h * 0.05f}, {(hi.x - lo.x) * 0.62f, h * 0.42f}));
  painter_.Fill(gloss, Painter::Paint::Vertical(lo.y, Color(1, 1, 1, strength), lo.y + h * 0.5f, Color(1, 1, 1, 0.0f)),
                -inset);
}

void IconPainter::DropShadow(const VectorShape& shape, float distance) {
  painter_.Shadow(shape, {0.0f, distance}, 3.0f, Color(kInk.r, kInk.g, kInk.b, 0.35f), kOutline);
}

void IconPainter::Tile(const Color& base) {
  const VectorShape tile = VectorShape::Circle({50, 50}, 44);
  DropShadow(tile);
  painter_.Outline(tile, kOutline, kInk);
  painter_.Fill(tile, Painter::Paint::Radial({42, 36}, 56, Lighter(base, 0.25f), Darker(base, 0.25f)));
  // A thin inner rim and a gloss keep the tile from looking flat.
  painter_.Fill(VectorShape::Ring({50, 50}, 41, 3), Color(1, 1, 1, 0.25f));
  Highlight(VectorShape::Circle({50, 50}, 40), 0.3f);
}

SpriteImage IconPainter::Finish(const Vector4& border) {
  SpriteImage image;
  image.texture = std::make_shared<Texture>(painter_.ToTexture());
  image.texture->wrap = TextureWrap::Clamp;
  image.texture->filter = TextureFilter::Trilinear;
  // Units become pixels here: at scale 1.28 a border of 10 is 12.8.
  image.border = border * painter_.scale();
  return image;
}
