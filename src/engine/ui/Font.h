#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"

// A TrueType font and its glyph atlas. Glyphs are rasterised the first time
// they are asked for at a raster size (a pixel size bucket) and packed into
// atlas pages: white textures with the coverage in alpha. A page that takes a
// new glyph is marked changed (Texture::Apply), so the renderer uploads it
// again; when a page is full a new one is started. Metrics are in units of an
// em `size` (Label::fontSize in canvas units).
//
// A code point the font lacks draws as a hollow box, so missing letters show.
class Font {
 public:
  struct Glyph {
    // Pixels at the raster size, from the pen on the baseline, y up.
    Rect box;
    Rect uv;
    int page = -1;  // -1: nothing to draw (a space)
    bool missing = false;
  };
  // What layout needs per code point: the glyph index and advance in font units.
  struct CodePoint {
    int glyph = 0;
    float advance = 0;
  };

  static constexpr int kPageSize = 1024;
  static constexpr const char* kEnvironmentVariable = "ZANDORO_FONT";
  static constexpr const char* kNoFontMessage = "no font found: install fonts-dejavu-core or set ZANDORO_FONT";

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Null, with the reason in `error`, when the file is missing or not a font.
  static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string* error = nullptr);
  // $ZANDORO_FONT when it is set, then the usual places for DejaVu Sans Bold.
  static std::vector<std::filesystem::path> Candidates();
  // The first candidate that loads; null after logging kNoFontMessage when
  // none does. A candidate that is there but will not load is logged too.
  static std::unique_ptr<Font> LoadFirst(const std::vector<std::filesystem::path>& candidates);
  // The same over Candidates(), with a warning when $ZANDORO_FONT names nothing.
  static std::unique_ptr<Font> LoadDefault();

  const std::filesystem::path& file() const { return file_; }
  bool HasGlyph(uint32_t codePoint) const;
  const CodePoint& Lookup(uint32_t codePoint);
  // Kerning between two glyph indices, font units.
  float Kerning(int glyphA, int glyphB);
  // Font units to units of an em of `size`.
  float Scale(float size) const { return size * emScale_; }
  float Ascent(float size) const { return ascent_ * Scale(size); }
  float Descent(float size) const { return descent_ * Scale(size); }  // below the baseline, negative
  float LineHeight(float size) const { return lineHeight_ * Scale(size); }
  // Width of the widest line of `text` (lines split at "\n"), unwrapped.
  float Measure(std::string_view text, float size);

  // The raster size for text drawn `pixels` high on screen: exact while small
  // (sharp), coarser steps when large, capped (bigger text is scaled up).
  static int RasterSize(float pixels);
  // The glyph at a raster size, rasterised and packed on first use.
  const Glyph& GetGlyph(int glyphIndex, int rasterPixels);

  const std::vector<TexturePtr>& pages() const { return pages_; }
  // A solid white patch on page 0, so plain colour rects batch with text.
  const Rect& solidUv() const { return solidUv_; }

 private:
  Font();
  struct Shelf {
    int y = 0;
    int height = 0;
    int x = 0;
  };
  struct Page {
    std::vector<Shelf> shelves;
    int nextY = 0;
  };
  struct Impl;

  bool Pack(int width, int height, int& page, int& x, int& y);
  void AddPage();
  void Blit(const std::vector<uint8_t>& coverage, int width, int height, int page, int x, int y);
  void BoxBitmap(int rasterPixels, std::vector<uint8_t>& out, int& width, int& height, Rect& box) const;

  std::unique_ptr<Impl> impl_;
  std::filesystem::path file_;
  float emScale_ = 0;  // font units per em, inverted
  float ascent_ = 0;
  float descent_ = 0;
  float lineHeight_ = 0;
  float boxAdvance_ = 0;
  std::vector<TexturePtr> pages_;
  std::vector<Page> packing_;
  std::vector<uint8_t> scratch_;
  Rect solidUv_;
};
