/*
 * Loads a TrueType file through stb_truetype and turns its glyphs into patches of shared atlas
 * textures on demand. Lookup, Kerning and Measure work in font units and cache what they read,
 * while GetGlyph works in pixels at a raster size: on a cache miss it draws coverage into
 * scratch_, has Pack find room and has Blit copy it into the page. Load must succeed before
 * anything else is used, since it sets the metrics and creates page 0 with its solid patch. Cached
 * glyphs are not evicted, so pages only grow in number.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/ui/Utf8.h"

// Static, so no other copy of stb_truetype in the program can clash with this one.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace {

constexpr int kPadding = 1;  // empty texels round each glyph, so bilinear sampling never bleeds

// Raster size in the high 32 bits, glyph in the low 32. Kerning uses the same packing for a pair,
// so (A, B) and (B, A) are separate entries.
uint64_t GlyphKey(int glyph, int raster) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(raster)) << 32) | static_cast<uint32_t>(glyph);
}

}  // namespace

struct Font::Impl {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  std::unordered_map<uint32_t, CodePoint> codePoints;
  std::unordered_map<uint64_t, float> kerning;
  std::unordered_map<uint64_t, Glyph> glyphs;
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<Font> {
    if (error) *error = "cannot load font " + file.string() + ": " + why;
    return nullptr;
  };
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("no such file");
  std::unique_ptr<Font> font(new Font());
  Impl& impl = *font->impl_;
  // stbtt_fontinfo points into these bytes instead of copying them, so the buffer must stay
  // unchanged for the font's whole life.
  impl.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // stb_truetype reads the table directory without bounds checks; refuse what cannot hold one.
  if (impl.data.size() < 12) return fail("not a TrueType file");
  const int offset = stbtt_GetFontOffsetForIndex(impl.data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl.info, impl.data.data(), offset)) return fail("not a TrueType file");

  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl.info, &ascent, &descent, &gap);
  const float perEm = stbtt_ScaleForMappingEmToPixels(&impl.info, 1.0f);
  // Written as a negated test so that NaN is refused as well. A descent below the baseline is
  // negative, so ascent must exceed it.
  if (!(perEm > 0) || ascent <= descent) return fail("no usable metrics");
  font->file_ = file;
  font->emScale_ = perEm;
  font->ascent_ = static_cast<float>(ascent);
  font->descent_ = static_cast<float>(descent);
  font->lineHeight_ = static_cast<float>(ascent - descent + gap);
  // perEm is one over the units per em, so this is 0.6 em in font units: 1228.8 for a font of 2048
  // units.
  font->boxAdvance_ = 0.6f / perEm;
  font->AddPage();
  int page = 0, x = 0, y = 0;
  font->scratch_.assign(4 * 4, 255);
  // The first thing packed, so it lands on page 0 at (1, 1), just inside the padding, and solidUv_
  // starts at 2.5 / 1024.
  font->Pack(4, 4, page, x, y);
  font->Blit(font->scratch_, 4, 4, page, x, y);
  // The middle of the patch, so bilinear sampling never reaches its edge.
  font->solidUv_ = Rect((x + 1.5f) / kPageSize, (y + 1.5f) / kPageSize, 1.0f / kPageSize, 1.0f / kPageSize);
  return font;
}

std::vector<std::filesystem::path> Font::Candidates() {
  std::vector<std::filesystem::path> out;
  if (const char* env = std::getenv(kEnvironmentVariable); env && *env) out.emplace_back(env);
  for (const char* place :
       {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/DejaVuSans-Bold.ttf",
        "/usr/local/share/fonts/DejaVuSans-Bold.ttf"}) {
    out.emplace_back(place);
  }
  return out;
}

std::unique_ptr<Font> Font::LoadFirst(const std::vector<std::filesystem::path>& candidates) {
  for (const auto& file : candidates) {
    std::string error;
    if (auto font = Load(file, &error)) return font;
    std::error_code ec;
    // A candidate that does not exist is passed over silently; only a file that is there but fails
    // gets its reason logged.
    if (std::filesystem::exists(file, ec)) Log::Error(error);
  }
  Log::Error(kNoFontMessage);
  return nullptr;
}

std::unique_ptr<Font> Font::LoadDefault() {
  const char* env = std::getenv(kEnvironmentVariable);
  std::error_code ec;
  if (env && *env && !std::filesystem::exists(env, ec)) {
    Log::Warning(std::string(kEnvironmentVariable) + " names " + env + ", which is not there; trying the usual places");
  }
  return LoadFirst(Candidates());
}

bool Font::HasGlyph(uint32_t codePoint) const {
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codePoint)) != 0;
}

// Glyph index 0 means the font lacks the code point; it gets the box's advance. Misses are cached
// too, so each code point is searched for once.
const Font::CodePoint& Font::Lookup(uint32_t codePoint) {
  auto it = impl_->codePoints.find(codePoint);
  if (it != impl_->codePoints.end()) return it->second;
  CodePoint cp;
  cp.glyph = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codePoint));
  if (cp.glyph == 0) {
    cp.advance = boxAdvance_;
  } else {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, cp.glyph, &advance, &bearing);
    cp.advance = static_cast<float>(advance);
  }
  return impl_->codePoints.emplace(codePoint, cp).first->second;
}

// A pair with a missing glyph has no kerning, as the box is not part of the font.
float Font::Kerning(int glyphA, int glyphB) {
  if (glyphA == 0 || glyphB == 0) return 0;
  const uint64_t key = GlyphKey(glyphA, glyphB);
  auto it = impl_->kerning.find(key);
  if (it != impl_->kerning.end()) return it->second;
  const float k = static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, glyphA, glyphB));
  impl_->kerning.emplace(key, k);
  return k;
}

// Sums advances and kerning in font units and scales once at the end. A line break clears
// `previous`, so no kerning reaches across lines; a tab counts as a space and a carriage return as
// nothing.
float Font::Measure(std::string_view text, float size) {
  float widest = 0, x = 0;
  int previous = -1;
  size_t at = 0;
  while (at < text.size()) {
    const uint32_t c = Utf8::Decode(text, at);
    if (c == '\n') {
      widest = std::max(widest, x);
      x = 0;
      previous = -1;
      continue;
    }
    if (c == '\r') continue;
    const CodePoint& cp = Lookup(c == '\t' ? ' ' : c);
    if (previous >= 0) x += Kerning(previous, cp.glyph);
    x += cp.advance;
    previous = cp.glyph;
  }
  return std::max(widest, x) * Scale(size);
}

int Font::RasterSize(float pixels) {
  if (!(pixels > 6.0f)) return 6;  // NaN too
  // Capped before rounding, so a huge or infinite value still fits an int.
  int n = static_cast<int>(std::lround(std::min(pixels, 1000.0f)));
  // Above 96 the size goes to the nearest multiple of 8, so growing text does not fill the atlas
  // with near-equal copies: 99 gives 96, 100 gives 104.
  if (n > 96) n = (n + 4) / 8 * 8;
  return std::min(n, 192);
}

void Font::AddPage() {
  auto page = std::make_shared<Texture>(kPageSize, kPageSize, "font_atlas_" + std::to_string(pages_.size()));
  page->filter = TextureFilter::Bilinear;
  page->wrap = TextureWrap::Clamp;
  page->Fill(Color(1.0f, 1.0f, 1.0f, 0.0f));
  pages_.push_back(std::move(page));
  packing_.emplace_back();
}

// Places a glyph on a shelf, a row of fixed height filled from left to right. A glyph 20 texels
// high needs 22 with padding and accepts shelves from 22 to 35 high. The position returned is
// inside the padding. False means the glyph is too big for any page.
bool Font::Pack(int width, int height, int& page, int& x, int& y) {
  const int w = width + 2 * kPadding, h = height + 2 * kPadding;
  if (w > kPageSize || h > kPageSize) return false;
  // The snuggest shelf with room, on any page; shelves much taller than the glyph stay for bigger ones.
  Shelf* best = nullptr;
  int bestPage = -1;
  for (size_t p = 0; p < packing_.size(); ++p) {
    for (Shelf& s : packing_[p].shelves) {
      if (s.height >= h && s.height <= h + h / 2 + 2 && s.x + w <= kPageSize && (!best || s.height < best->height)) {
        best = &s;
        bestPage = static_cast<int>(p);
      }
    }
  }
  if (!best) {
    Page* last = &packing_.back();
    if (last->nextY + h > kPageSize) {
      AddPage();
      // Fetched again because AddPage grows packing_, which may move its elements and leave the
      // old pointer dangling.
      last = &packing_.back();
    }
    last->shelves.push_back({last->nextY, h, 0});
    last->nextY += h;
    best = &last->shelves.back();
    bestPage = static_cast<int>(packing_.size()) - 1;
  }
  page = bestPage;
  x = best->x + kPadding;
  y = best->y + kPadding;
  best->x += w;
  return true;
}

void Font::Blit(const std::vector<uint8_t>& coverage, int width, int height, int page, int x, int y) {
  Texture& t = *pages_[page];
  auto& px = t.pixels();
  for (int row = 0; row < height; ++row) {
    // Bitmap rows run top down; texture rows bottom up.
    const int ty = y + height - 1 - row;
    uint8_t* dst = &px[(static_cast<size_t>(ty) * kPageSize + x) * 4];
    const uint8_t* src = &coverage[static_cast<size_t>(row) * width];
    // Only alpha is written; the page was filled with white, so the glyph takes its colour when
    // drawn.
    for (int col = 0; col < width; ++col) dst[col * 4 + 3] = src[col];
  }
  t.Apply();
}

// Draws the hollow box for a missing glyph. At raster 28 it is 13 wide and 20 high with a stroke
// of 2, starting 2 pixels right of the pen.
void Font::BoxBitmap(int raster, std::vector<uint8_t>& out, int& width, int& height, Rect& box) const {
  width = std::max(3, static_cast<int>(std::lround(raster * 0.45f)));
  height = std::max(4, static_cast<int>(std::lround(raster * 0.7f)));
  const int stroke = std::max(1, raster / 14);
  out.assign(static_cast<size_t>(width) * height, 0);
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const bool edge = r < stroke || c < stroke || r >= height - stroke || c >= width - stroke;
      if (edge) out[static_cast<size_t>(r) * width + c] = 255;
    }
  }
  const float left = std::round(raster * 0.075f);
  box = Rect(left, 0.0f, static_cast<float>(width), static_cast<float>(height));
}

const Font::Glyph& Font::GetGlyph(int glyphIndex, int raster) {
  raster = std::clamp(raster, 1, 192);
  const uint64_t key = GlyphKey(glyphIndex, raster);
  auto it = impl_->glyphs.find(key);
  if (it != impl_->glyphs.end()) return it->second;

  Glyph glyph;
  int width = 0, height = 0;
  if (glyphIndex == 0) {
    glyph.missing = true;
    BoxBitmap(raster, scratch_, width, height, glyph.box);
  } else {
    const float scale = Scale(static_cast<float>(raster));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyphIndex, scale, scale, &x0, &y0, &x1, &y1);
    width = x1 - x0;
    height = y1 - y0;
    if (width > 0 && height > 0) {
      scratch_.assign(static_cast<size_t>(width) * height, 0);
      stbtt_MakeGlyphBitmap(&impl_->info, scratch_.data(), width, height, width, scale, scale, glyphIndex);
      // stb_truetype measures y downwards, the box upwards, so the bottom edge is -y1: with y0 =
      // -12 and y1 = 3 the box runs from -3 to 12.
      glyph.box =
          Rect(static_cast<float>(x0), static_cast<float>(-y1), static_cast<float>(width), static_cast<float>(height));
    }
  }
  int page = 0, x = 0, y = 0;
  // A glyph with no pixels, or one that does not fit a page, keeps page -1 and is cached that way,
  // so it is not tried again.
  if (width > 0 && height > 0 && Pack(width, height, page, x, y)) {
    Blit(scratch_, width, height, page, x, y);
    const float inv = 1.0f / kPageSize;
    glyph.page = page;
    glyph.uv = Rect(x * inv, y * inv, width * inv, height * inv);
  }
  return impl_->glyphs.emplace(key, glyph).first->second;
}
