/*
 * Stores and edits a picture's bytes: pixel (x, y) starts at byte (y * width + x) * 4, reads
 * outside the picture give transparent black and writes there are dropped.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

// 0.5 becomes 127.5, which lround takes up to 128.
uint8_t Texture::ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Texture::Texture(int width, int height, std::string textureName) : name(std::move(textureName)) {
  Resize(width, height);
}

void Texture::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
  Apply();
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0.0f);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

// Leaves the version alone, so a loop of writes needs one Apply() at its end; Fill and Resize call
// it themselves.
void Texture::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void Texture::Fill(const Color& c) {
  const uint8_t b[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(b, b + 4, &pixels_[i]);
  Apply();
}
