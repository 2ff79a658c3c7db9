#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "MatchBoot.h"

// The real game from start-up to a running match, and frames of that match:
// the user runs under a held finger among the full field of bots.
namespace {

// Start-up scene, save load, the home arena's build (navigation mesh
// included), the field set up and play begun.
void BM_MatchBoot(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    MatchBoot boot(FormUI::FormGamePlay_1);
    frames = boot.Boot();
    if (frames < 0) state.SkipWithError("no match started");
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_MatchBoot)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame of a running match, the finger held and circling so the user runs.
void BM_MatchFrame(benchmark::State& state) {
  MatchBoot boot(FormUI::FormGamePlay_1);
  if (boot.Boot() < 0) {
    state.SkipWithError("no match started");
    return;
  }
  for (int i = 0; i < 90; ++i) boot.engine->Step();  // past the input cover
  const glm::vec2 centre = glm::vec2(boot.platform->ScreenSize()) * 0.5f;
  boot.platform->PressPointer(centre);
  boot.engine->Step();
  int64_t frame = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const float a = static_cast<float>(frame++) * 0.02f;
    boot.platform->MovePointer(centre + glm::vec2(std::cos(a), std::sin(a)) * 200.0f);
    boot.engine->Step();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["pct_of_16.7ms"] = 100.0 * seconds / static_cast<double>(state.iterations()) / (1.0 / 60.0);
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
