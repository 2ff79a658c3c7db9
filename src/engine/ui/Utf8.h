#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Text is UTF-8 everywhere; these count and cut it by code point so that an
// edit never splits a character.
class Utf8 {
 public:
  // Well formed: no stray continuation bytes, no overlong forms, no
  // surrogates, nothing past U+10FFFF.
  static bool IsValid(std::string_view text);
  // Code points in valid text.
  static size_t Length(std::string_view text);
  // Bytes taken by the first `codePoints` code points (all of it when shorter).
  static size_t PrefixBytes(std::string_view text, size_t codePoints);
  // Where the last code point starts (0 for empty text).
  static size_t LastCodePointStart(std::string_view text);
  // The code point at `at`, moving `at` past it; a malformed sequence gives
  // U+FFFD and moves one byte, so drawing never stops on bad text.
  static uint32_t Decode(std::string_view text, size_t& at);
};
