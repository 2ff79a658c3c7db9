/*
 * Checks that validation and decoding agree on the same bytes, and that lengths and cuts count
 * characters while offsets count bytes.
 */
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  const char* what;
  std::string bytes;
  bool valid;
  std::vector<uint32_t> decoded;  // what drawing reads, U+FFFD for each bad byte
};

TEST(Utf8Test, ValidityAndDecodingAgreeOnGoodAndBadBytes) {
  const std::vector<Case> cases = {
      {"ascii", "Hi", true, {'H', 'i'}},
      {"vietnamese", "\xe1\xbb\x97", true, {0x1ED7}},
      {"four bytes at the end", "a\xf0\x9f\x98\x80", true, {'a', 0x1F600}},
      {"stray continuation", "a\x80z", false, {'a', 0xFFFD, 'z'}},
      {"cut short", "z\xe1\xbb", false, {'z', 0xFFFD, 0xFFFD}},
      {"overlong slash", "\xc0\xaf", false, {0xFFFD, 0xFFFD}},
      {"surrogate", "\xed\xa0\x80", false, {0xFFFD, 0xFFFD, 0xFFFD}},
      {"past U+10FFFF", "\xf4\x90\x80\x80", false, {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
      {"not a lead byte", "\xff", false, {0xFFFD}},
      {"empty", "", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Utf8::IsValid(c.bytes), c.valid);
    std::vector<uint32_t> got;
    // Decode moves this forward itself. A bad byte must move it by one, or the loop would never
    // end; "cut short" therefore gives two replacements for its two leftover bytes.
    size_t at = 0;
    while (at < c.bytes.size()) got.push_back(Utf8::Decode(c.bytes, at));
    EXPECT_EQ(got, c.decoded);
    // Even a sequence cut off at the end must not carry the position past the string.
    EXPECT_EQ(at, c.bytes.size());
  }
}

TEST(Utf8Test, CutsNeverSplitACharacter) {
  const std::string text = "\xc4\x90\xc3\xaam!";  // "Đêm!"
  // The characters take 2, 2, 1 and 1 bytes, so the first two end at byte 4.
  EXPECT_EQ(Utf8::Length(text), 4u);
  EXPECT_EQ(Utf8::PrefixBytes(text, 2), 4u);
  EXPECT_EQ(Utf8::PrefixBytes(text, 10), text.size());
  EXPECT_EQ(Utf8::LastCodePointStart("a\xc3\xaa"), 1u);
  EXPECT_EQ(Utf8::LastCodePointStart(""), 0u);
}

}  // namespace
