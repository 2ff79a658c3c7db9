/*
 * Decodes a PNG through stb_image, whose implementation is compiled here, and tallies exact pixel
 * colours to tell a drawn picture from a blank one.
 */
#include "support/PngFile.h"

#include <algorithm>
#include <map>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

bool ReadPng(const std::filesystem::path& file, PngPicture& out) {
  int w = 0, h = 0, channels = 0;
  // The 4 forces RGBA output, so sizes below use 4; `channels` receives the file's own count.
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!data) return false;
  out.width = w;
  out.height = h;
  out.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return true;
}

double PngPicture::ShareUnlikeBackground() const {
  if (rgba.empty()) return 0.0;
  std::map<uint32_t, size_t> counts;
  const size_t n = rgba.size() / 4;
  for (size_t i = 0; i < n; ++i) {
    // Alpha counts too: equal RGB with different alpha makes two colours.
    uint32_t key = rgba[i * 4] | (rgba[i * 4 + 1] << 8) | (rgba[i * 4 + 2] << 16) | (uint32_t(rgba[i * 4 + 3]) << 24);
    ++counts[key];
  }
  size_t most = 0;
  for (const auto& [key, count] : counts) most = std::max(most, count);
  // With 90 of 100 pixels alike this gives 0.1; a single-colour picture gives 0.
  return 1.0 - static_cast<double>(most) / static_cast<double>(n);
}
