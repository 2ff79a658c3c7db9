#include <benchmark/benchmark.h>

#include <memory>

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

// Laying a label out again: what a label whose text changes every frame (a
// timer, a counter) costs. Unchanged labels keep their layout and pay nothing.
namespace {

Font* SharedFont() {
  static std::unique_ptr<Font> font = Font::LoadDefault();
  return font.get();
}

void BM_TextLayoutWrappedLabel(benchmark::State& state) {
  Font* font = SharedFont();
  if (!font) {
    state.SkipWithError(Font::kNoFontMessage);
    return;
  }
  TextLayout layout;
  TextLayout::Result result;
  TextLayout::Settings s;
  s.size = 40;
  s.width = 600;
  s.height = 200;
  s.horizontal = 1;
  s.vertical = 1;
  s.rasterPixels = 40;
  const char* text = "Xin ch\xc3\xa0o, b\xe1\xba\xa1n \xc6\xa1i! Collect 250 coins to unlock the next weapon";
  for (auto _ : state) {
    layout.Run(*font, text, s, result);
    benchmark::DoNotOptimize(result.quads.data());
  }
  state.counters["glyphs"] = static_cast<double>(result.quads.size());
}
BENCHMARK(BM_TextLayoutWrappedLabel);

void BM_FontMeasure(benchmark::State& state) {
  Font* font = SharedFont();
  if (!font) {
    state.SkipWithError(Font::kNoFontMessage);
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(font->Measure("L\xe1\xbb\x97i animationState Player", 40));
}
BENCHMARK(BM_FontMeasure);

}  // namespace
