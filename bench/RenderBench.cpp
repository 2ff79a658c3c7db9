#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/Random.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "game/content/FigureBuilder.h"
#include "game/content/GameContent.h"
#include "game/match/AllNodes.h"

// A full arena (FormGamePlay_1: its buildings, props and, when the figure
// model is there, eleven figures) drawn at 1080 x 1920 on SDL's offscreen
// window (Mesa). The counters give the frame against 16.7 ms, the draw
// calls, triangles and instanced batches, and the renderer's own CPU share:
// the time of this thread in Render (Mesa's raster threads not counted).
namespace {

const std::filesystem::path& Assets() {
  static const std::filesystem::path folder =
      AppFolders::ResolveAssetsFolder("", AppFolders::ProgramFile(nullptr));
  return folder;
}

constexpr double kFrame = 1.0 / 60.0;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct DrawnArena {
  std::unique_ptr<SdlPlatform> platform;
  std::unique_ptr<Engine> engine;
  Renderer* renderer = nullptr;
  int figures = 0;

  bool Open(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto root = std::filesystem::temp_directory_path() / "zandoro-render-bench";
    SdlPlatform::Options options;
    options.offscreen = true;
    options.windowSize = {1080, 1920};
    options.cacheFolder = root / "cache";
    try {
      platform = std::make_unique<SdlPlatform>(root / "data", options);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return false;
    }
    if (!platform->CreateGlContext()) {
      state.SkipWithError("no GLES 3 context");
      return false;
    }
    engine = std::make_unique<Engine>(*platform);
    Time::SetTargetFrameRate(100000);  // measure the frame, not the pacing sleep
    renderer = static_cast<Renderer*>(&engine->AddModule(std::make_unique<Renderer>()));
    Random::InitState(5);
    GameContent::RegisterAll(Assets());
    // Until start-up registers the figure, register it here.
    if (!Resources::Exists("Models/Figure")) FigureBuilder::RegisterTemplates();
    engine->sceneManager().LoadNow("FormGamePlay_1");
    if (Resources::Exists("Models/Figure") && AllNodes::Instance) {
      const auto& starts = AllNodes::Instance->nodes_StartGame;
      for (int i = 0; i < 11; ++i) {
        GameObject* figure = Resources::Instantiate("Models/Figure");
        if (!figure) break;
        Vector3 at(0.0f);
        if (!starts.empty()) at = starts[static_cast<size_t>(i) % starts.size()]->position();
        at += Vector3(std::sin(i * 2.4f) * 1.5f, 0.0f, std::cos(i * 2.4f) * 1.5f);
        figure->transform().SetPosition(at);
        ++figures;
      }
    }
    engine->Run(5);  // every mesh and texture uploaded
    return true;
  }

  void Report(benchmark::State& state, double seconds, double renderCpu) const {
    const double n = static_cast<double>(state.iterations());
    const Renderer::FrameStats& f = renderer->lastFrame();
    state.counters["ms_per_frame"] = 1000.0 * seconds / n;
    state.counters["pct_of_16.7ms"] = 100.0 * seconds / n / kFrame;
    if (renderCpu >= 0) state.counters["render_cpu_ms"] = 1000.0 * renderCpu / n;
    state.counters["draw_calls"] = f.drawCalls;
    state.counters["triangles"] = f.triangles;
    state.counters["batches"] = f.batches;
    state.counters["figures"] = figures;
  }
};

// The whole frame as the player gets it: game step, drawing, present.
void BM_ArenaFrameDrawn(benchmark::State& state) {
  DrawnArena arena;
  if (!arena.Open(state)) return;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    arena.engine->Step();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  arena.Report(state, seconds, -1);
}
BENCHMARK(BM_ArenaFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

// The render phase alone on a still arena: wall time to draw and present,
// and this thread's CPU time in it (culling, sorting, batching, GL calls).
void BM_ArenaRenderPhase(benchmark::State& state) {
  DrawnArena arena;
  if (!arena.Open(state)) return;
  double seconds = 0, cpu = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadSeconds();
    arena.renderer->Render();
    cpu += ThreadSeconds() - cpuStart;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  arena.Report(state, seconds, cpu);
}
BENCHMARK(BM_ArenaRenderPhase)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
