#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

enum class TextureFilter { Point, Bilinear, Trilinear };
enum class TextureWrap { Clamp, Repeat };

// An RGBA8 picture in main memory, rows from the bottom up (as GL reads them).
// The renderer uploads it on first use and again whenever `version` moves,
// so code that paints into `pixels` calls Apply() afterwards.
class Texture {
 public:
  Texture() = default;
  Texture(int width, int height, std::string name = {});

  std::string name;
  TextureFilter filter = TextureFilter::Trilinear;
  TextureWrap wrap = TextureWrap::Repeat;

  int width() const { return width_; }
  int height() const { return height_; }
  // width * height * 4 bytes.
  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  // A channel of 0..1 as a byte, clamped and rounded.
  static uint8_t ToByte(float v);

  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  void Fill(const Color& c);
  void Resize(int width, int height);
  // Marks the pixels changed so the renderer uploads them again.
  void Apply() { ++version_; }
  uint64_t version() const { return version_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;
