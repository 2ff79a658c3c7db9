#include <benchmark/benchmark.h>

#include "engine/render/TextureLibrary.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/content/art/GameSprites.h"
#include "game/content/art/GameTextures.h"

#include "BenchEngine.h"

// Painting every sprite and texture once: what the window pays in its first
// frames, since both are painted on first use.
namespace {

void BM_PaintAllSprites(benchmark::State& state) {
  BenchEngine bench;
  const auto names = GameSprites::Names();
  for (auto _ : state) {
    GameSprites::RegisterAll();
    for (const auto& name : names) benchmark::DoNotOptimize(SpriteAtlas::Current().Find(name).texture);
  }
  state.counters["sprites"] = static_cast<double>(names.size());
}
BENCHMARK(BM_PaintAllSprites)->Unit(benchmark::kMillisecond);

void BM_PaintAllTextures(benchmark::State& state) {
  BenchEngine bench;
  const auto names = GameTextures::Names();
  for (auto _ : state) {
    GameTextures::RegisterAll();
    for (const auto& name : names) benchmark::DoNotOptimize(TextureLibrary::Current().Find(name));
  }
  state.counters["textures"] = static_cast<double>(names.size());
}
BENCHMARK(BM_PaintAllTextures)->Unit(benchmark::kMillisecond);

}  // namespace
