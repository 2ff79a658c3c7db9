#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/Rect.h"

class Font;

// Lays UTF-8 text out in a rect: lines break at "\n" and, when a width is
// given, before a word that would pass it (a word longer than the width
// breaks between letters). Lines sit by the horizontal and vertical
// alignment. The result is one quad per drawn glyph, in the rect's space
// (origin at its lower-left, y up) with atlas UVs. Keeps its scratch buffers,
// so laying out again allocates nothing once they have grown.
class TextLayout {
 public:
  struct Settings {
    float size = 40.0f;  // em size, in the rect's units
    float width = 0.0f;  // 0 or less: no wrapping, alignment about x = 0
    float height = 0.0f;
    int horizontal = 0;     // 0 left, 1 centre, 2 right
    int vertical = 0;       // 0 top, 1 middle, 2 bottom
    int rasterPixels = 40;  // the atlas size the glyphs come from (Font::RasterSize)
  };
  struct Quad {
    Rect rect;
    Rect uv;
    int page = 0;
  };
  struct Result {
    std::vector<Quad> quads;
    int lines = 0;
    float width = 0.0f;   // the widest line
    float height = 0.0f;  // lines times the line height
    int missing = 0;      // glyphs drawn as the fallback box
  };

  void Run(Font& font, std::string_view text, const Settings& settings, Result& out);

 private:
  struct Line {
    size_t begin = 0;
    size_t end = 0;
    float width = 0.0f;  // font units
  };
  void Decode(std::string_view text);
  void BreakLines(Font& font, float wrapWidth);

  std::vector<uint32_t> codes_;
  std::vector<int> glyphs_;
  std::vector<float> advances_;
  std::vector<Line> lines_;
};
