/*
 * Checks font loading, glyph lookup, text layout and the glyph atlas against a real font file. The
 * FontTest cases share one font, so its atlas keeps its glyphs from test to test, and they compare
 * with counts taken beforehand instead of assuming an empty atlas. Most layout checks go through
 * Lay, which fills in the settings and returns the placed quads, line count and block size. The
 * FontLoadTest cases load fonts of their own to cover failures and the order in which places are
 * searched.
 */
#include "engine/ui/Font.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/ScopedEnv.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "support/LogCapture.h"

namespace {

// One font for the whole suite: loading is cheap, but the atlas is what we watch grow.
class FontTest : public ::testing::Test {
 protected:
  // The suite takes ownership of the raw pointer here and deletes it in TearDownTestSuite. It
  // stays null when no font could be loaded.
  static void SetUpTestSuite() { font_ = Font::LoadDefault().release(); }
  static void TearDownTestSuite() {
    delete font_;
    font_ = nullptr;
  }
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so the tests may use font_ without a null
    // check.
    if (!font_) GTEST_SKIP() << Font::kNoFontMessage;
  }

  // Lays out text at size 40, with glyphs rasterised at 40 pixels too. A width of 0 means no
  // wrapping. For h, 0, 1 and 2 are left, centre and right; for v they are top, middle and bottom.
  TextLayout::Result Lay(const std::string& text, float width, int h = 0, int v = 0, float height = 0) {
    TextLayout::Settings s;
    s.size = 40;
    s.width = width;
    s.height = height;
    s.horizontal = h;
    s.vertical = v;
    s.rasterPixels = 40;
    TextLayout::Result r;
    layout_.Run(*font_, text, s, r);
    return r;
  }

  static Font* font_;
  TextLayout layout_;
};

Font* FontTest::font_ = nullptr;

TEST_F(FontTest, VietnameseAndLatinTextHasEveryGlyph) {
  for (const char* text :
       {"L\xe1\xbb\x97i animationState Player", "\xc4\x90\xc3\xaam", "Xin ch\xc3\xa0o, b\xe1\xba\xa1n \xc6\xa1i!",
        "Ti\xe1\xba\xbfng Vi\xe1\xbb\x87t \xe1\xbb\xb0\xe1\xbb\xb3"}) {
    SCOPED_TRACE(text);
    const std::string s = text;
    size_t at = 0;
    // Decode moves the index past the bytes it has read, which is what ends this loop.
    while (at < s.size()) {
      const uint32_t c = Utf8::Decode(s, at);
      EXPECT_TRUE(font_->HasGlyph(c)) << "U+" << std::hex << c;
    }
    const auto r = Lay(s, 0);
    EXPECT_EQ(r.missing, 0);
    EXPECT_EQ(r.lines, 1);
    EXPECT_GT(r.quads.size(), 2u);
  }
}

TEST_F(FontTest, MissingLettersDrawAsBoxesAndBadBytesAsReplacements) {
  // A private-use code point no font has: a box, drawn, not skipped.
  const auto privateUse = Lay("a\xee\x80\x80z", 0);
  EXPECT_EQ(privateUse.missing, 1);
  // Three quads for three characters: a, the box and z.
  EXPECT_EQ(privateUse.quads.size(), 3u);
  // A stray continuation byte and a cut-short sequence read as U+FFFD, one byte each.
  const auto bad = Lay("a\x80z\xe1\xbb", 0);
  // Five quads: a, one for the stray byte, z, and one for each of the two bytes of the unfinished
  // sequence.
  EXPECT_EQ(bad.quads.size(), 5u);
  // Whether the three replacements count as missing depends on the loaded font having U+FFFD
  // itself.
  EXPECT_EQ(bad.missing, font_->HasGlyph(0xFFFD) ? 0 : 3);
}

TEST_F(FontTest, WrapsAtSpacesAndBreaksLongWordsWithinTheWidth) {
  struct Case {
    const char* text;
    float width;
    int minLines, maxLines;
  };
  // Measured rather than fixed, so the wrapping cases hold for whichever font was loaded.
  const float wordTwo = font_->Measure("three", 40);
  // The line counts are ranges because letter widths differ between fonts. The upper limit for the
  // alphabet is 26, one letter per line, which is also why a word too long for the width cannot
  // loop forever or vanish.
  for (const Case& c : {Case{"one two three", wordTwo * 1.2f, 2, 3}, Case{"one two three", wordTwo, 2, 3},
                        Case{"abcdefghijklmnopqrstuvwxyz", 150.0f, 3, 26}, Case{"one  two", 1.0f, 2, 8},
                        Case{"one two three", 10000.0f, 1, 1}}) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
    const auto r = Lay(c.text, c.width);
    EXPECT_GE(r.lines, c.minLines);
    EXPECT_LE(r.lines, c.maxLines);
    // Spaces get no quad. "one two three" has 13 characters and 2 spaces, which leaves 11 quads.
    // Counting spaces by byte is sound because a space is a single byte in UTF-8.
    const size_t letters =
        Utf8::Length(c.text) - static_cast<size_t>(std::count(c.text, c.text + std::strlen(c.text), ' '));
    EXPECT_EQ(r.quads.size(), letters);  // nothing lost in the breaks
    // A single letter wider than the rect still has to go somewhere.
    if (c.width > 40) {
      EXPECT_LE(r.width, c.width + 0.01f);
      for (const auto& q : r.quads) {
        // The 2 units of slack on both sides let the box of a glyph reach slightly past its
        // advance width.
        EXPECT_GE(q.rect.xMin(), -2.0f);
        EXPECT_LE(q.rect.xMax(), c.width + 2.0f);
      }
    }
  }
}

TEST_F(FontTest, WrappedWordsKeepTheirOrderTopToBottom) {
  // Wide enough for the longest word but not for two words together, so each word gets its own
  // line.
  const float width = font_->Measure("three", 40) * 1.1f;
  const auto r = Lay("one two three", width);
  ASSERT_EQ(r.lines, 3);
  // 3 + 3 + 5 letters, so quads 0, 3 and 6 are the first letters of the three words.
  ASSERT_EQ(r.quads.size(), 11u);
  // "one" on top, "three" at the bottom, each starting at the left.
  EXPECT_GT(r.quads[0].rect.y, r.quads[3].rect.y);
  EXPECT_GT(r.quads[3].rect.y, r.quads[6].rect.y);
  EXPECT_LT(r.quads[6].rect.x, 10.0f);
}

TEST_F(FontTest, AlignmentMovesTheBlockInsideTheRect) {
  const float width = 400, height = 300;
  const auto base = Lay("Hi", width, 0, 0, height);
  const float line = font_->LineHeight(40);
  // The room left beside the text. If "Hi" were 60 wide, it would be 340: centring shifts the
  // block by 170 and right alignment by 340.
  const float free = width - base.width;
  struct Case {
    int h, v;
    float dx, dy;
  };
  // Each case lists the shift from the top-left layout. The vertical shifts are negative because y
  // grows upwards and the text moves down from the top.
  for (const Case& c : {Case{1, 0, free / 2, 0}, Case{2, 0, free, 0}, Case{0, 1, 0, -(height - line) / 2},
                        Case{1, 2, free / 2, -(height - line)}, Case{2, 1, free, -(height - line) / 2}}) {
    SCOPED_TRACE(std::to_string(c.h) + "," + std::to_string(c.v));
    const auto r = Lay("Hi", width, c.h, c.v, height);
    ASSERT_EQ(r.quads.size(), base.quads.size());
    for (size_t i = 0; i < r.quads.size(); ++i) {
      EXPECT_NEAR(r.quads[i].rect.x - base.quads[i].rect.x, c.dx, 0.01f);
      EXPECT_NEAR(r.quads[i].rect.y - base.quads[i].rect.y, c.dy, 0.01f);
    }
  }
  // Top-left text starts at the rect's top: the first line's ascent fits under it.
  EXPECT_LE(base.quads[0].rect.yMax(), height + 0.01f);
  EXPECT_GT(base.quads[0].rect.yMax(), height - line);
}

TEST_F(FontTest, EmptyTextAndLoneNewlineDrawNothing) {
  const auto empty = Lay("", 200, 1, 1, 100);
  EXPECT_TRUE(empty.quads.empty());
  EXPECT_EQ(empty.width, 0.0f);
  const auto newline = Lay("\n", 200, 1, 1, 100);
  EXPECT_TRUE(newline.quads.empty());
  // One newline separates two empty lines, so it counts as two although nothing is drawn.
  EXPECT_EQ(newline.lines, 2);
  // The width of several lines is that of the widest, not their sum.
  EXPECT_FLOAT_EQ(font_->Measure("ab\nabcd", 40), font_->Measure("abcd", 40));
  EXPECT_FLOAT_EQ(Lay("abcd", 0).width, font_->Measure("abcd", 40));
}

TEST_F(FontTest, KerningTightensPairsThatNeedIt) {
  const Font::CodePoint& a = font_->Lookup('A');
  const Font::CodePoint& v = font_->Lookup('V');
  EXPECT_LT(font_->Kerning(a.glyph, v.glyph), 0.0f);
  // Kerning has to reach the measured width as well, or measured and drawn text would disagree.
  EXPECT_LT(font_->Measure("AV", 40), font_->Measure("A", 40) + font_->Measure("V", 40));
}

TEST_F(FontTest, AtlasPacksGlyphsWithoutOverlapAndAddsPages) {
  const size_t pagesBefore = font_->pages().size();
  const uint64_t versionBefore = font_->pages().back()->version();
  // Holds copies, so the entries stay valid while later GetGlyph calls add to the font. The
  // numbers passed are glyph indices, not characters.
  std::vector<Font::Glyph> glyphs;
  // Enough big glyphs to fill more than one page.
  for (int g = 1; g < 400; ++g) glyphs.push_back(font_->GetGlyph(g, 150));
  EXPECT_GT(font_->pages().size(), pagesBefore);
  // The page that was last before must have been written to as well: its version tells that its
  // pixels changed.
  EXPECT_GT(font_->pages()[pagesBefore - 1]->version(), versionBefore);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const auto& a = glyphs[i];
    // A negative page means the glyph has no place in the atlas, so there is no uv rectangle to
    // check.
    if (a.page < 0) continue;
    EXPECT_GE(a.uv.xMin(), 0.0f);
    EXPECT_LE(a.uv.xMax(), 1.0f);
    EXPECT_LE(a.uv.yMax(), 1.0f);
    for (size_t j = i + 1; j < glyphs.size(); ++j) {
      const auto& b = glyphs[j];
      // Equal uv rectangles on different pages are no conflict. This also drops partners with a
      // negative page.
      if (b.page != a.page) continue;
      EXPECT_TRUE(Rect::Intersection(a.uv, b.uv).empty()) << i << " overlaps " << j;
    }
  }
  // White with the coverage in alpha: some texel inside 'H' is solid.
  const Font::Glyph& h = font_->GetGlyph(font_->Lookup('H').glyph, 40);
  const Texture& page = *font_->pages()[h.page];
  float most = 0;
  // The uv rectangle is a fraction of the page; multiplied by the page size it gives texels.
  for (int y = 0; y < static_cast<int>(h.uv.height * Font::kPageSize); ++y) {
    for (int x = 0; x < static_cast<int>(h.uv.width * Font::kPageSize); ++x) {
      const Color c =
          page.GetPixel(static_cast<int>(h.uv.x * Font::kPageSize) + x, static_cast<int>(h.uv.y * Font::kPageSize) + y);
      EXPECT_EQ(c.r, 1.0f);
      most = std::max(most, c.a);
    }
  }
  EXPECT_EQ(most, 1.0f);
}

TEST_F(FontTest, RasterSizeIsExactWhenSmallAndCappedWhenLarge) {
  EXPECT_EQ(Font::RasterSize(20.0f), 20);
  EXPECT_EQ(Font::RasterSize(40.2f), 40);
  // Zero and NaN both end at the lower limit of 6, so a bad size still gives a usable raster.
  EXPECT_EQ(Font::RasterSize(0.0f), 6);
  EXPECT_EQ(Font::RasterSize(std::nanf("")), 6);
  EXPECT_EQ(Font::RasterSize(5000.0f), 192);
  // Larger sizes snap to multiples of 8, so close sizes share glyphs instead of each filling the
  // atlas.
  EXPECT_EQ(Font::RasterSize(150.0f) % 8, 0);
}

TEST(FontLoadTest, MissingOrBrokenFileGivesAClearError) {
  std::string error;
  EXPECT_EQ(Font::Load("/no/such/font.ttf", &error), nullptr);
  EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);

  // The process id keeps test runs going on at the same time from sharing the file.
  const auto junk = std::filesystem::temp_directory_path() / ("zandoro-junk-" + std::to_string(getpid()) + ".ttf");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load below.
  std::ofstream(junk) << "not a font at all, just some words";
  LogCapture log;
  auto font = Font::LoadFirst({"/no/such/font.ttf", junk});
  // Capturing ends before the checks, and the file is removed before them too, so a failed ASSERT
  // leaves nothing behind.
  log.Stop();
  std::filesystem::remove(junk);
  const std::vector<std::string> logged = log.Texts(LogLevel::Error);
  EXPECT_EQ(font, nullptr);
  ASSERT_EQ(logged.size(), 2u);  // the broken file, then the one clear message; the absent one is not worth a line
  EXPECT_NE(logged[0].find("not a TrueType file"), std::string::npos);
  EXPECT_EQ(logged[1], Font::kNoFontMessage);
}

TEST(FontLoadTest, TheEnvironmentNamesTheFontFirst) {
  const std::filesystem::path other = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(other)) GTEST_SKIP() << "needs fonts-dejavu-core";
  ScopedEnv env;
  env.Set(Font::kEnvironmentVariable, other.string());
  auto font = Font::LoadDefault();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->file(), other);
  // One that is not there falls back to the usual places.
  env.Set(Font::kEnvironmentVariable, "/no/such/font.ttf");
  font = Font::LoadDefault();
  ASSERT_NE(font, nullptr);
  // The bold file differs from the regular one named earlier, so this cannot be the first font
  // returned again.
  EXPECT_EQ(font->file().filename(), "DejaVuSans-Bold.ttf");
}

}  // namespace
