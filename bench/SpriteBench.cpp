#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Core.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/content/GameSprites.h"
#include "game/content/GameTextures.h"

// Painting every sprite and texture once: what the window pays in its first
// frames, since both are painted on first use.
namespace {

struct BenchEngine {
  BenchEngine()
      : folder(std::filesystem::temp_directory_path() / "zandoro-sprite-bench"),
        platform(folder / "data", folder / "cache"),
        engine(platform) {}
  ~BenchEngine() { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
  HeadlessPlatform platform;
  Engine engine;
};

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
