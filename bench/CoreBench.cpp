#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Core.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace {

class Spinner : public Component {
 public:
  void FixedUpdate() override { angle += Time::deltaTime() * 90.0f; }
  float angle = 0;
};

// One fixed step of the loop with N active objects, each with one ticking component.
void BM_FixedStep(benchmark::State& state) {
  HeadlessPlatform platform("", "");
  platform.SetFrameStep(0.02);  // one fixed step per frame
  Engine engine(platform);
  SceneManager::RegisterScene("Bench", [n = state.range(0)](Scene&) {
    for (int64_t i = 0; i < n; ++i) GameObject::Create("obj").AddComponent<Spinner>();
  });
  engine.sceneManager().LoadNow("Bench");
  engine.Step();
  for (auto _ : state) engine.Step();
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FixedStep)->Arg(1000)->Arg(10000);

}  // namespace
