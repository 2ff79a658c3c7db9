#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/Random.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/MeshPass.h"
#include "engine/render/gl/RenderView.h"
#include "game/characters/FigureRig.h"
#include "game/content/figures/FigureBuilder.h"
#include "game/content/figures/FigureDresser.h"
#include "game/content/scenes/GameContent.h"
#include "game/data/CatalogueLoader.h"

#include "BenchEngine.h"

// A full arena (FormGamePlay_1: its buildings and props, and eleven figures
// with a weapon each around the spot the camera watches) drawn at 1080 x 1920
// on SDL's offscreen window (Mesa's llvmpipe, which rasterises on the CPU).
// Two views: the in-match camera, and the camera raised until the whole map
// is in view, so nothing is culled. The argument is the window's samples per
// pixel (0: none, 4: the game's default).
//
// Counters: ms_per_frame and its share of 16.7 ms; draw_calls, triangles and
// batches of the last frame. For the render phase, the CPU time split three
// ways: collect_ms, our own culling, sorting and batching (the mesh pass's
// gathering, no GL); main_thread_ms, this thread in Render (ours plus Mesa's
// GL front end and vertex work); raster_ms, Mesa's rasteriser threads.
namespace {

constexpr double kFrame = 1.0 / 60.0;

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

enum class View { InMatch, WholeMap };

struct DrawnArena {
  std::unique_ptr<SdlPlatform> platform;
  std::unique_ptr<Engine> engine;
  Renderer* renderer = nullptr;
  Camera* camera = nullptr;
  int figures = 0;

  bool Open(benchmark::State& state, View view) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto root = std::filesystem::temp_directory_path() / "zandoro-render-bench";
    SdlPlatform::Options options;
    options.offscreen = true;
    options.windowSize = {1080, 1920};
    options.cacheFolder = root / "cache";
    options.multisamples = static_cast<int>(state.range(0));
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
    GameContent::RegisterAll(BenchAssets());
    // Until start-up registers the figure, register it here.
    if (!Resources::Exists("Models/Figure")) FigureBuilder::RegisterTemplates();
    engine->sceneManager().LoadNow("FormGamePlay_1");
    camera = Camera::main();
    if (!camera) {
      state.SkipWithError("the arena has no camera");
      return false;
    }
    PlaceFigures();
    if (view == View::WholeMap) RaiseCamera();
    engine->Run(5);  // every mesh and texture uploaded
    return true;
  }

  // Where the camera's view axis meets the ground.
  Vector3 Focus() const {
    const Transform& t = camera->transform();
    const Vector3 forward = t.forward();
    const float along = forward.y < -1e-3f ? -t.position().y / forward.y : 30.0f;
    return t.position() + forward * along;
  }

  // Eleven dressed figures in a loose ring around the watched spot, as a
  // match has them on screen.
  void PlaceFigures() {
    if (!Resources::Exists("Models/Figure")) return;
    const GameTuning catalogue = CatalogueLoader::Load(BenchAssets() / "catalogues");
    const Vector3 focus = Focus();
    for (int i = 0; i < 11; ++i) {
      GameObject* figure = Resources::Instantiate("Models/Figure");
      if (!figure) break;
      const float angle = static_cast<float>(i) * 2.4f;
      const float reach = 1.5f + 0.6f * static_cast<float>(i);
      figure->transform().SetPosition(focus + Vector3(std::sin(angle) * reach, 0.0f, std::cos(angle) * reach));
      figure->transform().SetEulerAngles({0.0f, static_cast<float>(i) * 47.0f, 0.0f});
      figure->transform().SetLocalScale(Vector3(0.5f));
      if (auto* rig = figure->GetComponent<FigureRig>(); rig && !catalogue.listWeapon.empty()) {
        const WeaponData& weapon = catalogue.listWeapon[static_cast<size_t>(i) % catalogue.listWeapon.size()];
        FigureDresser::Of(*rig).PutWeapon(weapon, 0);
      }
      ++figures;
    }
  }

  // Back along the view axis until the play area ("Ground", with room for
  // the buildings' height) fits in the view; the outskirts may show too.
  void RaiseCamera() {
    const MeshRenderer* ground = nullptr;
    for (MeshRenderer* r : RenderWorld::Current().renderers()) {
      if (r->gameObject().name == "Ground") ground = r;
    }
    if (!ground) return;
    Vector3 lo, hi;
    ground->GetWorldBounds(lo, hi);
    hi.y = std::max(hi.y, lo.y + 12.0f);
    const Vector3 centre = (lo + hi) * 0.5f;
    const float radius = glm::length(hi - lo) * 0.5f;
    const float vertical = glm::radians(camera->fieldOfView) * 0.5f;
    const float horizontal = std::atan(std::tan(vertical) * camera->aspect());
    const float distance = radius / std::sin(std::min(vertical, horizontal));
    Transform& t = camera->transform();
    t.SetPosition(centre - t.forward() * distance);
    camera->farClipPlane = distance + 2.0f * radius;
    // The map's fog is set for the match's height; from up here it would hide everything.
    for (Light* light : RenderWorld::Current().lights()) {
      light->fogStart = distance + radius;
      light->fogEnd = distance + 2.0f * radius;
    }
  }

  void Report(benchmark::State& state, double seconds) const {
    const double n = static_cast<double>(state.iterations());
    const Renderer::FrameStats& f = renderer->lastFrame();
    state.counters["ms_per_frame"] = 1000.0 * seconds / n;
    state.counters["pct_of_16.7ms"] = 100.0 * seconds / n / kFrame;
    state.counters["draw_calls"] = f.drawCalls;
    state.counters["triangles"] = f.triangles;
    state.counters["batches"] = f.batches;
    state.counters["figures"] = figures;
    state.counters["samples"] = static_cast<double>(platform->Multisamples());
  }
};

// The whole frame as the player gets it: game step, drawing, present.
void ArenaFrame(benchmark::State& state, View view) {
  DrawnArena arena;
  if (!arena.Open(state, view)) return;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    arena.engine->Step();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  arena.Report(state, seconds);
}

// The render phase alone on a still arena, its CPU split between our code
// and Mesa's, and our gathering on its own (the same work Render does first).
void ArenaRender(benchmark::State& state, View view) {
  DrawnArena arena;
  if (!arena.Open(state, view)) return;
  double seconds = 0, thread = 0, process = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double threadStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    arena.renderer->Render();
    thread += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
    process += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  arena.Report(state, seconds);

  GlMeshCache meshes;
  GlTextureCache textures;
  MeshPass pass;
  const RenderView view3d = RenderView::Of(*arena.camera, 1080, 1920);
  pass.Collect(view3d, meshes, textures);  // uploads, not timed
  constexpr int rounds = 50;
  const double collectStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  for (int i = 0; i < rounds; ++i) pass.Collect(view3d, meshes, textures);
  const double collect = (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - collectStart) / rounds;

  const double n = static_cast<double>(state.iterations());
  state.counters["main_thread_ms"] = 1000.0 * thread / n;
  state.counters["raster_ms"] = 1000.0 * (process - thread) / n;
  state.counters["collect_ms"] = 1000.0 * collect;
}

void BM_ArenaFrameDrawn(benchmark::State& state) { ArenaFrame(state, View::InMatch); }
void BM_ArenaRenderPhase(benchmark::State& state) { ArenaRender(state, View::InMatch); }
void BM_WholeArenaFrameDrawn(benchmark::State& state) { ArenaFrame(state, View::WholeMap); }
void BM_WholeArenaRenderPhase(benchmark::State& state) { ArenaRender(state, View::WholeMap); }

BENCHMARK(BM_ArenaFrameDrawn)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArenaRenderPhase)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeArenaFrameDrawn)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeArenaRenderPhase)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
