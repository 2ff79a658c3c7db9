/*
 * Lays out text in three passes: Decode turns bytes into code points, BreakLines looks up glyphs
 * and advances and splits them into lines, and Run places a quad for each glyph that has an atlas
 * page. Line breaking and pen positions use font units, while quads and the result's sizes are in
 * the rect's units. The passes share the member buffers, so they must run in this order and one
 * instance cannot serve two layouts at once.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

bool IsSpace(uint32_t c) { return c == ' '; }

}  // namespace

void TextLayout::Decode(std::string_view text) {
  codes_.clear();
  size_t at = 0;
  while (at < text.size()) {
    uint32_t c = Utf8::Decode(text, at);
    if (c == '\r') continue;
    if (c == '\t') c = ' ';
    codes_.push_back(c);
  }
}

void TextLayout::BreakLines(Font& font, float wrapWidth) {
  const size_t n = codes_.size();
  glyphs_.resize(n);
  advances_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    if (codes_[i] == '\n') {
      // A placeholder keeps the three arrays index-aligned; line ranges leave newlines out, so
      // this glyph is never looked up.
      glyphs_[i] = -1;
      advances_[i] = 0;
      continue;
    }
    const Font::CodePoint& cp = font.Lookup(codes_[i]);
    glyphs_[i] = cp.glyph;
    advances_[i] = cp.advance;
  }

  lines_.clear();
  const bool wrap = wrapWidth > 0;
  const float limit = wrapWidth * 1.0001f;  // a line exactly as wide as the rect fits
  size_t start = 0, i = 0, lastSpace = kNone;
  float x = 0, widthAtSpace = 0;
  while (i < n) {
    if (codes_[i] == '\n') {
      lines_.push_back({start, i, x});
      start = ++i;
      x = 0;
      lastSpace = kNone;
      continue;
    }
    const float kern = i > start ? font.Kerning(glyphs_[i - 1], glyphs_[i]) : 0.0f;
    const float step = kern + advances_[i];
    // Requiring i > start lets each line take at least one glyph, so a rect narrower than a letter
    // cannot loop forever. Spaces never trigger a wrap themselves.
    if (wrap && !IsSpace(codes_[i]) && i > start && x + step > limit) {
      if (lastSpace != kNone) {
        // Break at the last space; it is dropped, and the words after it start the next line.
        lines_.push_back({start, lastSpace, widthAtSpace});
        // Going back re-measures the carried-over word from x = 0. With "ab cd" overflowing at d,
        // the first line is "ab" and i returns to c.
        start = i = lastSpace + 1;
      } else {
        lines_.push_back({start, i, x});
        start = i;
      }
      x = 0;
      lastSpace = kNone;
      continue;
    }
    if (IsSpace(codes_[i])) {
      // Spaces a wrap drops count for nothing; the width up to the first of them is the line's.
      if (lastSpace == kNone || lastSpace + 1 != i) widthAtSpace = x;
      lastSpace = i;
    }
    x += step;
    ++i;
  }
  // The last line has no newline to close it; empty text therefore still yields one line of zero
  // width.
  lines_.push_back({start, n, x});
}

void TextLayout::Run(Font& font, std::string_view text, const Settings& s, Result& out) {
  out.quads.clear();
  out.lines = 0;
  out.width = out.height = 0;
  out.missing = 0;
  // Also refuses a NaN size, leaving the cleared result with no lines.
  if (!(s.size > 0)) return;

  const float scale = font.Scale(s.size);
  Decode(text);
  BreakLines(font, s.width > 0 ? s.width / scale : 0.0f);

  const float lineHeight = font.LineHeight(s.size);
  const float ascent = font.Ascent(s.size);
  out.lines = static_cast<int>(lines_.size());
  out.height = lineHeight * out.lines;
  float top;  // the top of the first line
  // For a height of 100 and two lines of 20, top is 100, 70 or 40: the block touches the top, is
  // centred, or ends at 0.
  switch (s.vertical) {
    case 0: top = s.height; break;
    case 1: top = (s.height + out.height) * 0.5f; break;
    default: top = out.height; break;
  }

  const int raster = s.rasterPixels > 0 ? s.rasterPixels : Font::RasterSize(s.size);
  // Glyph boxes are in raster pixels, so they need this factor while advances use scale; size 20
  // from a 40 pixel raster halves them.
  const float toSize = s.size / static_cast<float>(raster);
  const float box = s.width > 0 ? s.width : 0.0f;
  for (size_t l = 0; l < lines_.size(); ++l) {
    const Line& line = lines_[l];
    const float width = line.width * scale;
    out.width = std::max(out.width, width);
    float x = 0;
    if (s.horizontal == 1) x = (box - width) * 0.5f;
    if (s.horizontal == 2) x = box - width;
    const float baseline = top - ascent - lineHeight * static_cast<float>(l);
    float pen = 0;  // font units from the line's start
    for (size_t i = line.begin; i < line.end; ++i) {
      // Kerning has to match what BreakLines added, or the drawn width would drift from the width
      // used for alignment.
      if (i > line.begin) pen += font.Kerning(glyphs_[i - 1], glyphs_[i]);
      const Font::Glyph& g = font.GetGlyph(glyphs_[i], raster);
      if (g.missing) ++out.missing;
      if (g.page >= 0) {
        Quad q;
        q.rect = Rect(x + pen * scale + g.box.x * toSize, baseline + g.box.y * toSize, g.box.width * toSize,
                      g.box.height * toSize);
        q.uv = g.uv;
        q.page = g.page;
        out.quads.push_back(q);
      }
      // Advances even when no quad was made, so glyphs without an atlas page still take up their
      // space.
      pen += advances_[i];
    }
  }
}
