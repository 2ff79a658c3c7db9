/*
 * Times UI hit tests on a headless engine: a registered builder fills the scene, one frame runs
 * before timing starts, and the loop then repeats the same raycast at one fixed point.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Ui.h"

namespace {

// One hit test over a canvas of N buttons in panels of ten (a busy shop screen).
void BM_UiRaycast(benchmark::State& state) {
  HeadlessPlatform platform("", "");
  Engine engine(platform);
  SceneManager::RegisterScene("Bench", [n = state.range(0)](Scene&) {
    GameObject& root = GameObject::CreateWith<RectTransform>("Canvas");
    root.AddComponent<Canvas>();
    // Whole panels only: a range of 100 gives 10 panels of ten, and a range that is no multiple of
    // ten would build fewer buttons than the counter divides by.
    for (int64_t p = 0; p < n / 10; ++p) {
      GameObject& panel = GameObject::CreateWith<RectTransform>("Panel", &root.transform());
      panel.AddComponent<CanvasGroup>();
      for (int i = 0; i < 10; ++i) {
        GameObject& b = GameObject::CreateWith<RectTransform>("Btn" + std::to_string(i), &panel.transform());
        // Rows repeat every 30 panels, so panel 30 lies over panel 0 and the 1000-button run
        // stacks widgets.
        static_cast<RectTransform&>(b.transform()).SetAnchoredPosition({float(i * 50 - 250), float(p % 30) * 60 - 900});
        b.AddComponent<Image>();
        b.AddComponent<Button>();
      }
    }
  });
  engine.sceneManager().LoadNow("Bench");
  engine.Step();
  EventSystem& events = engine.Module<EventSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(events.RaycastScreen({540, 960}));
  state.counters["ns_per_widget"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UiRaycast)->Arg(100)->Arg(1000);

}  // namespace
