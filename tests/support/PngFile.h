#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// A PNG read back for checks: RGBA8, top row first (as the file stores it).
struct PngPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // Pixels that differ from the most common colour, as a share of all.
  double ShareUnlikeBackground() const;
};

// False when the file is missing or does not decode.
bool ReadPng(const std::filesystem::path& file, PngPicture& out);
