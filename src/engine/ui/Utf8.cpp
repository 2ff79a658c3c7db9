/*
 * Walks UTF-8 by bytes in two ways. IsValid and Decode check whole sequences through ReadSequence,
 * while the counting and cutting helpers just skip continuation bytes, so on malformed text their
 * counts can differ from the number of code points Decode returns.
 */
#include "engine/ui/Utf8.h"

#include <cstdint>

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The well-formed sequence starting at `at`: its length in bytes, with its
// code point in `cp`; 0 when the bytes there are malformed or cut short.
size_t ReadSequence(std::string_view text, size_t at, uint32_t& cp) {
  const auto c = static_cast<unsigned char>(text[at]);
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  size_t extra;
  if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    return 0;
  }
  // The last byte needed is at + extra; a lone 0xC3 at the end gives 0 + 1 >= 1 and is refused.
  if (at + extra >= text.size()) return 0;
  for (size_t k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if (!IsContinuation(next)) return 0;
    // Each continuation byte adds six bits: 0xC3 0xA9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    cp = (cp << 6) | (next & 0x3F);
  }
  static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // Refuses values that fit a shorter form, such as 0xC0 0x80 for 0, along with surrogates and
  // values past the Unicode range.
  if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return extra + 1;
}

}  // namespace

bool Utf8::IsValid(std::string_view text) {
  size_t i = 0;
  uint32_t cp;
  while (i < text.size()) {
    const size_t n = ReadSequence(text, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

size_t Utf8::Length(std::string_view text) {
  size_t n = 0;
  for (char c : text) {
    if (!IsContinuation(static_cast<unsigned char>(c))) ++n;
  }
  return n;
}

size_t Utf8::PrefixBytes(std::string_view text, size_t codePoints) {
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
    // Stops at the start of the first code point beyond the limit, so the prefix never splits a
    // well-formed one.
    if (seen == codePoints) return i;
    ++seen;
  }
  return text.size();
}

size_t Utf8::LastCodePointStart(std::string_view text) {
  size_t i = text.size();
  while (i > 0) {
    --i;
    if (!IsContinuation(static_cast<unsigned char>(text[i]))) return i;
  }
  return 0;
}

uint32_t Utf8::Decode(std::string_view text, size_t& at) {
  constexpr uint32_t kReplacement = 0xFFFD;
  if (at >= text.size()) return 0;
  uint32_t cp;
  const size_t n = ReadSequence(text, at, cp);
  if (n == 0) {
    // Skipping a single byte guarantees progress and lets decoding resume at the next good
    // sequence.
    ++at;
    return kReplacement;
  }
  at += n;
  return cp;
}
