#include "engine/render/gl/UiImageGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/SpriteAtlas.h"

namespace {

// The part of `r` inside `window`, with its uv cut to match.
bool Clip(Rect& r, Rect& uv, const Rect& window) {
  const float x0 = std::max(r.xMin(), window.xMin()), x1 = std::min(r.xMax(), window.xMax());
  const float y0 = std::max(r.yMin(), window.yMin()), y1 = std::min(r.yMax(), window.yMax());
  if (!(x1 > x0 && y1 > y0)) return false;
  auto u = [&](float x) { return uv.x + (x - r.x) / r.width * uv.width; };
  auto v = [&](float y) { return uv.y + (y - r.y) / r.height * uv.height; };
  uv = Rect::MinMax({u(x0), v(y0)}, {u(x1), v(y1)});
  r = Rect::MinMax({x0, y0}, {x1, y1});
  return true;
}

// The uv span [from, to] cut down to `size` units' worth, about its centre.
Vector2 MiddleStrip(float from, float to, float size, float uvPerUnit) {
  const float want = size * uvPerUnit;
  if (!(uvPerUnit > 0) || !(want < to - from)) return {from, to};
  const float centre = (from + to) * 0.5f;
  return {centre - want * 0.5f, centre + want * 0.5f};
}

}  // namespace

void UiImageGeometry::Mesh::AddQuad(Rect r, Rect uv) {
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back({r.min(), uv.min()});
  vertices.push_back({{r.xMin(), r.yMax()}, {uv.xMin(), uv.yMax()}});
  vertices.push_back({r.max(), uv.max()});
  vertices.push_back({{r.xMax(), r.yMin()}, {uv.xMax(), uv.yMin()}});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

UiImageGeometry::Shape UiImageGeometry::ShapeFor(const Image& image, const SpriteImage& sprite, Rect rect) {
  Shape s;
  s.uv = sprite.uv;
  s.fillMethod = image.fillMethod;
  s.fillOrigin = image.fillOrigin;
  s.fillClockwise = image.fillClockwise;
  s.fillAmount = image.fillAmount();
  const Texture* tex = sprite.texture.get();
  const bool hasPicture = tex && tex->width() > 0 && tex->height() > 0;
  if (image.preserveAspect && hasPicture && rect.width > 0 && rect.height > 0) {
    const float aspect = (tex->width() * std::abs(sprite.uv.width)) / (tex->height() * std::abs(sprite.uv.height));
    if (aspect > 0 && std::isfinite(aspect)) {
      const Vector2 c = rect.center();
      Vector2 size = rect.size();
      if (size.x / size.y > aspect) {
        size.x = size.y * aspect;
      } else {
        size.y = size.x / aspect;
      }
      rect = Rect(c - size * 0.5f, size);
    }
  }
  s.rect = rect;
  if (hasPicture && sprite.sliced()) {
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 1.0f;
    s.border = sprite.border / ppu;
    s.uvBorder = sprite.border / Vector4(tex->width(), tex->height(), tex->width(), tex->height());
    s.uvPerUnit = Vector2(1.0f / (ppu * tex->width()), 1.0f / (ppu * tex->height()));
    // Too small for its borders: they shrink together, as the corners would overlap otherwise.
    const float across = s.border.x + s.border.z, up = s.border.y + s.border.w;
    if (across > rect.width && across > 0) {
      const float f = std::max(rect.width, 0.0f) / across;
      s.border.x *= f;
      s.border.z *= f;
    }
    if (up > rect.height && up > 0) {
      const float f = std::max(rect.height, 0.0f) / up;
      s.border.y *= f;
      s.border.w *= f;
    }
  }
  return s;
}

void UiImageGeometry::Build(const Shape& s, Mesh& out) {
  if (s.rect.empty()) return;
  const float amount = std::clamp(s.fillAmount, 0.0f, 1.0f);
  if (!(amount > 0)) return;
  Rect window = s.rect;
  if (amount < 1.0f) {
    if (s.fillMethod == FillMethod::Radial) {
      Radial(s, out);
      return;
    }
    if (s.fillMethod == FillMethod::Horizontal) {
      window.width *= amount;
      if (s.fillOrigin == 1) window.x = s.rect.xMax() - window.width;
    } else {
      window.height *= amount;
      if (s.fillOrigin == 1) window.y = s.rect.yMax() - window.height;
    }
  }
  Sliced(s, window, out);
}

void UiImageGeometry::Sliced(const Shape& s, Rect window, Mesh& out) {
  const Rect& r = s.rect;
  const Vector4& b = s.border;
  const Vector4& ub = s.uvBorder;
  const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
  const float us[4] = {s.uv.xMin(), s.uv.xMin() + ub.x, s.uv.xMax() - ub.z, s.uv.xMax()};
  const float vs[4] = {s.uv.yMin(), s.uv.yMin() + ub.y, s.uv.yMax() - ub.w, s.uv.yMax()};
  // A middle drawn smaller than the sprite's own would squeeze many texels
  // into each pixel and sample a blurred mip level: a smeared stripe across a
  // small button. The middle looks the same all along its stretch, so a
  // centred strip at the sprite's own density shows it as it is.
  const Vector2 middleU = MiddleStrip(us[1], us[2], xs[2] - xs[1], s.uvPerUnit.x);
  const Vector2 middleV = MiddleStrip(vs[1], vs[2], ys[2] - ys[1], s.uvPerUnit.y);
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      Rect cell = Rect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]});
      if (cell.empty()) continue;  // a border of zero, or a middle squeezed away
      const Vector2 u = i == 1 ? middleU : Vector2(us[i], us[i + 1]);
      const Vector2 v = j == 1 ? middleV : Vector2(vs[j], vs[j + 1]);
      Rect uv = Rect::MinMax({u.x, v.x}, {u.y, v.y});
      if (Clip(cell, uv, window)) out.AddQuad(cell, uv);
    }
  }
}

void UiImageGeometry::Radial(const Shape& s, Mesh& out) {
  // Worked in the unit square round the centre: the sweep reaches each
  // corner 45 degrees past a side, whatever the rect's aspect.
  const float amount = std::clamp(s.fillAmount, 0.0f, 1.0f);
  const float start = 90.0f * static_cast<float>(((s.fillOrigin % 4) + 4) % 4);
  const float sign = s.fillClockwise ? 1.0f : -1.0f;
  const float sweep = amount * 360.0f;
  const Vector2 centre = s.rect.center(), half = s.rect.size() * 0.5f;
  const Vector2 uvCentre = s.uv.center(), uvHalf = s.uv.size() * 0.5f;
  auto point = [&](float degrees) {
    // Clockwise from straight up.
    const float a = glm::radians(start + sign * degrees);
    Vector2 d(std::sin(a), std::cos(a));
    d /= std::max(std::abs(d.x), std::abs(d.y));
    return Vertex{centre + d * half, uvCentre + d * uvHalf};
  };
  const auto base = static_cast<uint32_t>(out.vertices.size());
  out.vertices.push_back({centre, uvCentre});
  out.vertices.push_back(point(0.0f));
  for (float corner = 45.0f; corner < sweep; corner += 90.0f) out.vertices.push_back(point(corner));
  out.vertices.push_back(point(sweep));
  const auto last = static_cast<uint32_t>(out.vertices.size()) - 1;
  for (uint32_t i = base + 1; i < last; ++i) {
    out.indices.push_back(base);
    out.indices.push_back(i);
    out.indices.push_back(i + 1);
  }
}
