#include <benchmark/benchmark.h>

#include "engine/core/Animator.h"
#include "engine/core/Core.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/characters/FigureRig.h"
#include "game/content/figures/FigureAnimator.h"
#include "game/content/figures/FigureBuilder.h"
#include "game/content/figures/FigurePoses.h"
#include "game/content/figures/FigureSkeleton.h"

#include "BenchEngine.h"

// The cost of posing the game's figures (bones with their body parts hung
// on them): one figure's pose worked out and written onto its bones, and a
// frame of a crowd of figures in the motions a match shows (run, idle,
// throw, dead).
namespace {

// One figure's run pose worked out and written onto its bones.
void BM_PoseOneFigure(benchmark::State& state) {
  BenchEngine bench;
  GameObject& figure = FigureBuilder::BuildHuman(nullptr);
  FigureSkeleton skeleton;
  skeleton.Capture(*figure.GetComponent<FigureRig>(), figure.transform());
  FigurePose pose;
  float t = 0;
  for (auto _ : state) {
    FigurePoses::Sample(FigureMotion::Run, skeleton, t, 0, pose);
    skeleton.Apply(pose);
    benchmark::DoNotOptimize(figure.transform().GetChild(0)->localRotation());
    t += 1.0f / 60.0f;
  }
}
BENCHMARK(BM_PoseOneFigure);

// A frame of N figures (a quarter each running, standing, throwing and
// lying dead), counted per figure: as shown (the second argument 1: every
// bone written each frame) and headless (0: the motions followed, the bones
// left until read).
void BM_PoseCrowdFrame(benchmark::State& state) {
  HeadlessPlatform platform("", "");
  Engine engine(platform);
  engine.KeepPresentation(state.range(1) != 0);
  const int n = static_cast<int>(state.range(0));
  SceneManager::RegisterScene("Bench", [n](Scene&) {
    for (int i = 0; i < n; ++i) {
      GameObject& f = FigureBuilder::BuildHuman(nullptr);
      f.transform().SetPosition({static_cast<float>(i % 10) * 3, 0, static_cast<float>(i / 10) * 3});
      Animator& a = *f.GetComponent<Animator>();
      switch (i % 4) {
        case 1: a.SetBool("IsIdle", true); break;
        case 2: a.SetBool("IsAttack", true); break;
        case 3: a.SetBool("IsDead", true); break;
        default: break;
      }
    }
  });
  engine.sceneManager().LoadNow("Bench");
  engine.Step();
  for (auto _ : state) engine.Step();
  state.counters["ns_per_figure"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(n),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PoseCrowdFrame)->Args({11, 1})->Args({100, 1})->Args({11, 0})->Args({100, 0});

}  // namespace
