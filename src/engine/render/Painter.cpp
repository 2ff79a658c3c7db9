/*
 * Turns vector shapes into coverage masks and blends paint through them into a float picture
 * stored premultiplied. Fill, Shadow and Erase first scale their input from drawing units to
 * pixels, then let ForEachCopy choose the pixel boxes to work on. For each box the shape is
 * rasterised into a mask, which Shadow also blurs, and Composite applies it to the shared pixel
 * store. Calls take effect in order, so later shapes cover or cut earlier ones. GetPixel and
 * ToTexture divide the alpha back out on the way to the caller.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace {

// Three box blurs in a row come close to a gaussian.
void BoxBlur(std::vector<float>& mask, int w, int h, int radius) {
  // A zero radius leaves the mask as rasterised, which gives a hard-edged shadow.
  if (radius <= 0) return;
  std::vector<float> tmp(mask.size());
  const float inv = 1.0f / (2 * radius + 1);
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) {
      const float* src = &mask[static_cast<size_t>(y) * w];
      float* dst = &tmp[static_cast<size_t>(y) * w];
      float sum = 0.0f;
      // The sum starts as the window around x = 0. Pixels beyond the edge count as zero, so
      // coverage fades towards the border of the mask.
      for (int x = -radius; x <= radius; ++x) sum += (x >= 0 && x < w) ? src[x] : 0.0f;
      for (int x = 0; x < w; ++x) {
        dst[x] = sum * inv;
        // Sliding the window costs one add and one subtract whatever the radius. With radius 2 at
        // x = 5 the sum covers 3 to 7; adding 8 and dropping 3 readies it for x = 6.
        const int add = x + radius + 1;
        const int drop = x - radius;
        if (add < w) sum += src[add];
        if (drop >= 0) sum -= src[drop];
      }
    }
    // The columns are blurred from tmp back into mask, so each pass ends with its result where the
    // next one reads it.
    for (int x = 0; x < w; ++x) {
      float sum = 0.0f;
      for (int y = -radius; y <= radius; ++y) sum += (y >= 0 && y < h) ? tmp[static_cast<size_t>(y) * w + x] : 0.0f;
      for (int y = 0; y < h; ++y) {
        mask[static_cast<size_t>(y) * w + x] = sum * inv;
        const int add = y + radius + 1;
        const int drop = y - radius;
        if (add < h) sum += tmp[static_cast<size_t>(add) * w + x];
        if (drop >= 0) sum -= tmp[static_cast<size_t>(drop) * w + x];
      }
    }
  }
}

// NaN and infinities count as nothing: no grow, no blur, no move.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
Vector2 Finite(Vector2 v) { return {Finite(v.x), Finite(v.y)}; }

// A pixel bound from a shape's bound, kept inside [0, limit] before it becomes an int.
int Edge(float v, int limit) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(limit))); }

}  // namespace

Painter::Paint Painter::Paint::Solid(const Color& c) {
  Paint p;
  p.a = p.b = c;
  return p;
}

Painter::Paint Painter::Paint::Linear(Vector2 from, const Color& a, Vector2 to, const Color& b) {
  Paint p;
  p.kind = Kind::Linear;
  p.from = from;
  p.to = to;
  p.a = a;
  p.b = b;
  return p;
}

Painter::Paint Painter::Paint::Vertical(float top, const Color& a, float bottom, const Color& b) {
  return Linear({0.0f, top}, a, {0.0f, bottom}, b);
}

Painter::Paint Painter::Paint::Radial(Vector2 centre, float radius, const Color& inner, const Color& outer) {
  Paint p;
  p.kind = Kind::Radial;
  p.from = centre;
  p.radius = radius;
  p.a = inner;
  p.b = outer;
  return p;
}

Color Painter::Paint::At(Vector2 p) const {
  float t = 0.0f;
  switch (kind) {
    case Kind::Solid: return a;
    case Kind::Linear: {
      const Vector2 d = to - from;
      const float len2 = glm::dot(d, d);
      // Projects the point onto the gradient line: from (0,0) to (10,0), the point (5,3) gives 50
      // / 100 = 0.5. When both ends coincide t stays 0, so the colour is `a` and nothing divides
      // by zero.
      t = len2 > 0.0f ? glm::dot(p - from, d) / len2 : 0.0f;
      break;
    }
    case Kind::Radial: t = radius > 0.0f ? glm::length(p - from) / radius : 0.0f; break;
  }
  return glm::mix(a, b, std::clamp(t, 0.0f, 1.0f));
}

Painter::Painter(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0.0f) {}

void Painter::Clear(const Color& c) {
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = c.r * c.a;
    pixels_[i + 1] = c.g * c.a;
    pixels_[i + 2] = c.b * c.a;
    pixels_[i + 3] = c.a;
  }
}

// Expects a shape already in pixels and hands `draw` a box clipped to the picture, with x1 and y1
// exclusive. `margin` must cover whatever the caller paints beyond the shape's own outline, or
// that part is cut off.
template <class F>
void Painter::ForEachCopy(const VectorShape& shape, float margin, F&& draw) {
  const int copies = wrap_ ? 1 : 0;
  for (int ty = -copies; ty <= copies; ++ty) {
    for (int tx = -copies; tx <= copies; ++tx) {
      const VectorShape copy = (tx == 0 && ty == 0)
                                   ? shape
                                   : shape.Moved({static_cast<float>(tx * width_), static_cast<float>(ty * height_)});
      Vector2 lo, hi;
      copy.Bounds(margin, lo, hi);
      // An empty shape's bounds are inside out; a broken one's are not finite.
      const bool finite = std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) && std::isfinite(hi.y);
      // Ends the whole walk, not just this copy.
      if (!finite || lo.x > hi.x || lo.y > hi.y) return;
      const int x0 = Edge(std::floor(lo.x) - 1.0f, width_);
      const int y0 = Edge(std::floor(lo.y) - 1.0f, height_);
      const int x1 = Edge(std::ceil(hi.x) + 1.0f, width_);
      const int y1 = Edge(std::ceil(hi.y) + 1.0f, height_);
      // A copy beside the picture has both bounds clamped to the same edge: at width 100, a span
      // of 120 to 140 becomes 100 to 100 and is skipped.
      if (x1 <= x0 || y1 <= y0) continue;
      draw(copy, x0, y0, x1, y1);
    }
  }
}

void Painter::Fill(const VectorShape& shape, const Paint& paint, float grow) {
  const VectorShape pixels = shape.Scaled(scale_);
  const float g = Finite(grow) * scale_;
  Paint scaled = paint;
  // Composite samples the paint at pixel positions, so the gradient has to be scaled along with
  // the shape.
  scaled.from *= scale_;
  scaled.to *= scale_;
  scaled.radius *= scale_;
  std::vector<float> mask;
  ForEachCopy(pixels, g, [&](const VectorShape& copy, int x0, int y0, int x1, int y1) {
    copy.Rasterize(x0, y0, x1, y1, g, mask);
    Composite(x0, y0, x1 - x0, y1 - y0, mask.data(), x1 - x0, scaled, Mode::Over);
  });
}

void Painter::Shadow(const VectorShape& shape, Vector2 offset, float blur, const Color& color, float grow) {
  const float g = Finite(grow) * scale_;
  // Past a third of the picture a blur only washes the shadow out.
  const float third = static_cast<float>(std::max(width_, height_)) / 3.0f;
  // Three box passes each spread by `radius`, so a third of the blur per pass adds up to the full
  // distance. A blur of 6 at scale 2 is 12 pixels: 12 / 3 + 0.5 truncates to 4, and three passes
  // reach 12.
  const int radius = static_cast<int>(std::clamp(Finite(blur) * scale_ / 3.0f + 0.5f, 0.0f, third));
  const VectorShape pixels = shape.Scaled(scale_).Moved(Finite(offset) * scale_);
  const float margin = g + 3.0f * radius + 1.0f;
  std::vector<float> mask;
  ForEachCopy(pixels, margin, [&](const VectorShape& copy, int x0, int y0, int x1, int y1) {
    // Rasterise with room round the edge so the blur fades out inside the box.
    const int pad = 3 * radius + 1;
    // The padded box may start at negative coordinates; shape parts just outside the picture still
    // have to bleed into it.
    const int bx0 = x0 - pad;
    const int by0 = y0 - pad;
    const int bw = x1 - x0 + 2 * pad;
    const int bh = y1 - y0 + 2 * pad;
    copy.Rasterize(bx0, by0, bx0 + bw, by0 + bh, g, mask);
    BoxBlur(mask, bw, bh, radius);
    // Skips `pad` rows and columns so the mask lines up with (x0, y0), while the stride stays the
    // padded width. With radius 2 and a box 20 wide, pad is 7, bw is 34 and the start index is 7 *
    // 34 + 7 = 245.
    Composite(x0, y0, x1 - x0, y1 - y0, &mask[static_cast<size_t>(pad) * bw + pad], bw, Paint::Solid(color),
              Mode::Over);
  });
}

void Painter::Erase(const VectorShape& shape) {
  const VectorShape pixels = shape.Scaled(scale_);
  std::vector<float> mask;
  ForEachCopy(pixels, 0.0f, [&](const VectorShape& copy, int x0, int y0, int x1, int y1) {
    copy.Rasterize(x0, y0, x1, y1, 0.0f, mask);
    // The default paint is only a filler, since Erase mode never reads it.
    Composite(x0, y0, x1 - x0, y1 - y0, mask.data(), x1 - x0, Paint(), Mode::Erase);
  });
}

// Does no bounds checks: the box must already lie inside the picture.
void Painter::Composite(int x0, int y0, int w, int h, const float* mask, int stride, const Paint& paint, Mode mode) {
  const bool flat = paint.kind == Paint::Kind::Solid;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float cover = mask[static_cast<size_t>(y) * stride + x];
      if (cover <= 0.0f) continue;
      float* p = &pixels_[(static_cast<size_t>(y + y0) * width_ + (x + x0)) * 4];
      if (mode == Mode::Erase) {
        // Scaling all four premultiplied channels alike lowers the alpha but keeps the straight
        // colour.
        for (int k = 0; k < 4; ++k) p[k] *= 1.0f - cover;
        continue;
      }
      // Gradients are sampled at the pixel's centre, hence the half.
      const Color c = flat ? paint.a : paint.At({x + x0 + 0.5f, y + y0 + 0.5f});
      // Alpha 0.5 at coverage 0.5 gives a = 0.25 and keep = 0.75, so red over opaque white becomes
      // (1, 0.75, 0.75, 1).
      const float a = std::clamp(c.a, 0.0f, 1.0f) * cover;
      const float keep = 1.0f - a;
      p[0] = c.r * a + p[0] * keep;
      p[1] = c.g * a + p[1] * keep;
      p[2] = c.b * a + p[2] * keep;
      p[3] = a + p[3] * keep;
    }
  }
}

Color Painter::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0.0f);
  const float* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  if (p[3] <= 0.0f) return Color(0.0f);
  return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Painter::Blend(int x, int y, const Color& c) {
  // Composite relies on this test. x and y are plain pixels, untouched by the scale.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float one = 1.0f;
  Composite(x, y, 1, 1, &one, 1, Paint::Solid(c), Mode::Over);
}

Color Painter::Over(const Color& top, const Color& bottom) {
  const float a = top.a + bottom.a * (1.0f - top.a);
  if (a <= 0.0f) return Color(0.0f);
  // Each colour is weighted by the alpha it contributes. Two half-transparent layers give 0.5 and
  // 0.25 of a total 0.75, so the top counts for two thirds.
  const Vector3 rgb = (Vector3(top) * top.a + Vector3(bottom) * bottom.a * (1.0f - top.a)) / a;
  return {rgb, a};
}

Texture Painter::ToTexture(std::string name) const {
  Texture texture(width_, height_, std::move(name));
  auto& out = texture.pixels();
  // Straight colour of one pixel, read from the premultiplied store.
  auto straight = [&](int x, int y, Vector3& rgb) {
    const float* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    if (p[3] <= 0.0f) return false;
    rgb = Vector3(p[0], p[1], p[2]) / p[3];
    return true;
  };
  for (int y = 0; y < height_; ++y) {
    // Flips the rows: in a picture 4 high, y = 0 lands in output row 3.
    uint8_t* row = &out[static_cast<size_t>(height_ - 1 - y) * width_ * 4];
    for (int x = 0; x < width_; ++x) {
      Vector3 rgb(0.0f);
      const float alpha = pixels_[(static_cast<size_t>(y) * width_ + x) * 4 + 3];
      if (!straight(x, y, rgb)) {
        // Borrow the colour of painted neighbours, keep the pixel clear.
        Vector3 sum(0.0f), q;
        float n = 0.0f;
        for (int ny = std::max(0, y - 1); ny <= std::min(height_ - 1, y + 1); ++ny) {
          for (int nx = std::max(0, x - 1); nx <= std::min(width_ - 1, x + 1); ++nx) {
            // Neighbours come from the float store, not from `out`, so borrowed colour spreads one
            // pixel at most. The clear pixel itself fails this test and adds nothing.
            if (straight(nx, ny, q)) {
              sum += q;
              n += 1.0f;
            }
          }
        }
        // Without a painted neighbour the colour stays black.
        if (n > 0.0f) rgb = sum / n;
      }
      uint8_t* p = &row[static_cast<size_t>(x) * 4];
      p[0] = Texture::ToByte(rgb.r);
      p[1] = Texture::ToByte(rgb.g);
      p[2] = Texture::ToByte(rgb.b);
      p[3] = Texture::ToByte(alpha);
    }
  }
  texture.Apply();
  return texture;
}
