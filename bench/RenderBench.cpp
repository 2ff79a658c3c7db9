#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
#include "game/characters/CharacterBase.h"
#include "game/characters/PlayerController.h"
#include "game/characters/camFollower.h"
#include "game/ui/GUIManager.h"

#include "MatchBoot.h"

// The arena as the program reaches it: the start-up scene, on to the home
// arena (FormGamePlay_1: its buildings and props) and a Survival match under
// way, with the field of bots, drawn at 1080 x 1920 on SDL's offscreen
// window (Mesa's llvmpipe, which rasterises on the CPU). Two views: the
// in-match camera, and that camera raised (and left there) until the whole
// map is in view, so nothing is culled. The argument is the window's samples
// per pixel (0: none, 4: the game's default).
//
// Counters: ms_per_frame and its share of 16.7 ms; draw_calls, triangles and
// batches of the last frame; characters, the match's field. For the render
// phase, the CPU time split three ways: collect_ms, our own gathering,
// culling, sorting and batching (the mesh pass's, no GL); main_thread_ms,
// this thread in Render (ours, issuing included, plus Mesa's GL front end
// and vertex work); raster_ms, Mesa's rasteriser threads.
namespace {

constexpr double kFrame = 1.0 / 60.0;

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

enum class View { InMatch, WholeMap };

// An offscreen window (or, with SDL_VIDEODRIVER set, that driver's window:
// x11 under Xvfb) with its GLES 3 context; the game boots on it with the renderer.
struct DrawnMatch {
  std::unique_ptr<SdlPlatform> window;
  std::unique_ptr<MatchBoot> boot;
  Renderer* renderer = nullptr;
  Camera* camera = nullptr;
  int characters = 0;

  bool Open(benchmark::State& state, glm::ivec2 size, int samples) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto root = std::filesystem::temp_directory_path() / "zandoro-render-bench";
    SdlPlatform::Options options;
    options.offscreen = std::getenv("SDL_VIDEODRIVER") == nullptr;
    options.windowSize = size;
    options.cacheFolder = root / "cache";
    options.multisamples = samples;
    try {
      window = std::make_unique<SdlPlatform>(root / "data", options);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return false;
    }
    if (!window->CreateGlContext()) {
      state.SkipWithError("no GLES 3 context");
      return false;
    }
    boot = std::make_unique<MatchBoot>(FormUI::FormGamePlay_1, 1, 5, *window);
    renderer = static_cast<Renderer*>(&boot->engine->AddModule(std::make_unique<Renderer>()));
    if (boot->Boot() < 0) {
      state.SkipWithError("no match started");
      return false;
    }
    // The game set its frame rate; measure the frame, not the pacing sleep.
    Time::SetTargetFrameRate(100000);
    if (PlayerController* user = GUIManager::instance->playerInstance.get()) user->isInvincible = true;
    Step(60);  // the first bots on their way, every mesh and texture uploaded
    camera =
        camFollower::Instance && camFollower::Instance->_camera ? camFollower::Instance->_camera.get() : Camera::main();
    if (!camera) {
      state.SkipWithError("the match has no camera");
      return false;
    }
    for (const Ref<CharacterBase>& c : GUIManager::instance->listAllChar) characters += c ? 1 : 0;
    return true;
  }

  // Frames of the match: the user runs in a circle under a held finger.
  void Step(int frames) {
    const glm::vec2 centre = glm::vec2(window->ScreenSize()) * 0.5f;
    for (int i = 0; i < frames; ++i) {
      if (!held_) window->PressPointer(centre), held_ = true;
      const float a = static_cast<float>(frame_++) * 0.02f;
      window->MovePointer(centre + glm::vec2(std::cos(a), std::sin(a)) * 200.0f);
      boot->engine->Step();
      boot->WaitForRequests();
    }
  }

  // Back along the view axis until the play area ("Ground", with room for
  // the buildings' height) fits in the view; the outskirts may show too. The
  // rig stops following so the camera stays up there.
  void RaiseCamera() {
    if (camFollower* follower = camFollower::Instance) follower->SetEnabled(false);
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

  bool Open(benchmark::State& state, View view) {
    if (!Open(state, {1080, 1920}, static_cast<int>(state.range(0)))) return false;
    if (view == View::WholeMap) RaiseCamera();
    Step(5);
    return true;
  }

  void Report(benchmark::State& state, double seconds) const {
    const double n = static_cast<double>(state.iterations());
    const Renderer::FrameStats& f = renderer->lastFrame();
    state.counters["ms_per_frame"] = 1000.0 * seconds / n;
    state.counters["pct_of_16.7ms"] = 100.0 * seconds / n / kFrame;
    state.counters["draw_calls"] = f.drawCalls;
    state.counters["triangles"] = f.triangles;
    state.counters["batches"] = f.batches;
    state.counters["characters"] = characters;
    state.counters["samples"] = static_cast<double>(window->Multisamples());
  }

  ~DrawnMatch() {
    boot.reset();  // the renderer goes with the engine, while the context lives
    window.reset();
  }

 private:
  bool held_ = false;
  int64_t frame_ = 0;
};

// The whole frame as the player gets it: game step, drawing, present.
void ArenaFrame(benchmark::State& state, View view) {
  DrawnMatch arena;
  if (!arena.Open(state, view)) return;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    arena.Step(1);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  arena.Report(state, seconds);
}

// The render phase alone on the match held still, its CPU split between our
// code and Mesa's, and our gathering on its own (the same work Render does first).
void ArenaRender(benchmark::State& state, View view) {
  DrawnMatch arena;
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

// This process's resident memory in MB ("VmRSS", or "VmHWM" for its peak).
double ResidentMb(const std::string& field = "VmRSS") {
  std::ifstream status("/proc/self/status");
  std::string key;
  double kb = 0;
  while (status >> key) {
    if (key == field + ":") {
      status >> kb;
      break;
    }
  }
  return kb / 1024.0;
}

// A drawn match's memory over a long run: the same match at the game's
// window size (540 x 960, 4 samples), the argument's frames long. Counters:
// rss_mb_300 at frame 300, rss_mb_end at the last frame, growth_pct between
// the two, peak_mb. Run with SDL_VIDEODRIVER=x11 under Xvfb for a window.
void BM_DrawnMatchMemory(benchmark::State& state) {
  const int frames = static_cast<int>(state.range(0));
  double at300 = 0, atEnd = 0;
  for (auto _ : state) {
    DrawnMatch match;
    if (!match.Open(state, {540, 960}, 4)) return;
    match.Step(300 - 60);  // Open ran the first 60 of the match
    at300 = ResidentMb();
    match.Step(frames - 300);
    atEnd = ResidentMb();
  }
  state.counters["rss_mb_300"] = at300;
  state.counters["rss_mb_end"] = atEnd;
  state.counters["growth_pct"] = at300 > 0 ? 100.0 * (atEnd - at300) / at300 : 0.0;
  state.counters["peak_mb"] = ResidentMb("VmHWM");
}
BENCHMARK(BM_DrawnMatchMemory)->Arg(6000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
