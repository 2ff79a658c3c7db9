/*
 * Runs the game frame by frame and owns the modules that take part in it. Run repeats Step, which
 * polls the platform, advances the shared Time state, then goes through fixed steps, updates,
 * routines, late updates, rendering and end-of-frame work before Pace waits. current_ admits one
 * Engine at a time: the constructor claims it and the destructor gives it up after Shutdown.
 */
#include "engine/core/Engine.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Timer.h"
#include "engine/core/TweenRunner.h"
#include "engine/platform/Platform.h"

Engine::Engine(Platform& platform)
    : platform_(platform), world_(routines_), scenes_(*this, world_), resources_(world_) {
  if (current_) throw std::logic_error("only one Engine may run at a time");
  current_ = this;
  Platform::SetCurrent(&platform_);
  // The time state is static and outlives an Engine, so each new one starts it afresh.
  Time::s_ = TimeState{};
  Timer::SetLoadingCheck(nullptr);
  Time::s_.realtime = platform_.FrameRealtimeSeconds();
  lastFrameRealtime_ = Time::s_.realtime;
  Module<TweenRunner>();
}

Engine::~Engine() {
  Shutdown();
  // Modules hold scene data; they go after the objects that use them.
  found_.clear();
  // current_ is still set here, so module destructors can reach the Engine.
  modules_.clear();
  if (Platform::Current() == &platform_) Platform::SetCurrent(nullptr);
  current_ = nullptr;
}

Engine& Engine::Current() {
  if (!current_) throw std::logic_error("no Engine is running");
  return *current_;
}

EngineModule& Engine::AddModule(std::unique_ptr<EngineModule> module) {
  drawing_ = drawing_ || module->Draws();
  modules_.push_back(std::move(module));
  return *modules_.back();
}

void Engine::NotifySceneUnloading(Scene& scene) {
  EachModule([&](EngineModule& m) { m.SceneUnloading(scene); });
}

void Engine::NotifySceneLoaded(Scene& scene) {
  Time::s_.levelLoadTime = Time::s_.time;
  EachModule([&](EngineModule& m) { m.SceneLoaded(scene); });
}

void Engine::FixedSteps() {
  TimeState& t = Time::s_;
  // Unspent time carries over: a 0.05 s frame with 0.02 s steps runs two and leaves 0.01.
  t.fixedAccumulator += static_cast<double>(t.unscaledDeltaTime) * t.timeScale;
  int steps = 0;
  // A hair of slack so 0.02 s frames give exactly one step despite rounding.
  while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime && steps < Time::kMaxFixedStepsPerFrame) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    world_.RunStarts();
    world_.FixedUpdate();
    EachModule([&](EngineModule& m) { m.FixedStep(t.fixedDeltaTime); });
    t.inFixedStep = false;
    ++steps;
  }
  // Reached when the step cap stopped the loop: whole steps still owed are dropped and the
  // remainder kept, so a slow frame doesn't burden later ones.
  if (t.fixedAccumulator >= t.fixedDeltaTime) t.fixedAccumulator = std::fmod(t.fixedAccumulator, t.fixedDeltaTime);
  if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;
}

bool Engine::Step() {
  if (shutDown_) return false;
  // A quit seen here still lets this frame finish.
  if (!platform_.PollEvents()) quitRequested_ = true;
  TimeState& t = Time::s_;
  double dt = platform_.FrameDeltaSeconds();
  if (dt < 0) dt = 0;
  t.frameCount += 1;
  t.unscaledDeltaTime = static_cast<float>(dt);
  t.unscaledTime += dt;
  t.realtime = platform_.FrameRealtimeSeconds();
  platform_.FrameTaken(dt, t.realtime);
  const double scaled = dt * t.timeScale;
  t.deltaTime = static_cast<float>(scaled);
  t.time += scaled;

  inFrame_ = true;
  EachModule([&](EngineModule& m) { m.BeginFrame(); });
  FixedSteps();
  // Runs again after the fixed steps, since a frame may have had none.
  world_.RunStarts();
  world_.Update();
  routines_.Step(t.time, t.realtime, t.frameCount);
  EachModule([&](EngineModule& m) { m.AfterRoutines(); });
  EachModule([&](EngineModule& m) { m.NavigationStep(t.deltaTime); });
  world_.LateUpdate();
  EachModule([&](EngineModule& m) { m.Render(); });
  world_.EndOfFrame(t.time);
  scenes_.EndOfFrame(t.frameCount);
  inFrame_ = false;
  Pace();
  return !quitRequested_;
}

void Engine::Pace() {
  if (platform_.FixedFrameStep()) return;
  int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
  // A swap that waited for the display already paced the frame; sleeping on
  // top of it would only show each frame later (or judder on fast displays).
  // A rate below the display's still needs the sleep.
  if (platform_.SyncsToDisplay() && fps >= 60) {
    lastFrameRealtime_ = platform_.RealtimeSeconds();
    return;
  }
  double frame = 1.0 / fps;
  double now = platform_.RealtimeSeconds();
  // At 30 fps, 10 ms after the last mark, this waits about 23.3 ms.
  double wait = lastFrameRealtime_ + frame - now;
  if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  // Reads the clock again, so a late frame isn't made up by shortening the next.
  lastFrameRealtime_ = platform_.RealtimeSeconds();
}

int64_t Engine::Run(int64_t maxFrames) {
  int64_t frames = 0;
  // A negative maxFrames means no limit; the frame that ends the loop is counted too.
  while (maxFrames < 0 || frames < maxFrames) {
    bool more = Step();
    ++frames;
    if (!more) break;
  }
  return frames;
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // Set before the work so that a nested call, or the destructor after an explicit Shutdown,
  // returns at once.
  shutDown_ = true;
  // Quit hooks run before the scenes are unloaded.
  world_.ApplicationQuit();
  scenes_.UnloadAll();
  routines_.StopEverything();
}
