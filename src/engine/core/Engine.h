#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/ObjectWorld.h"
#include "engine/core/Resources.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneManager.h"

class Platform;

// The running game: one frame loop over the objects of the loaded scenes.
// One engine runs at a time; the static facades (Time, SceneManager,
// Resources, GameObject::Create) act on it.
//
// Frame order: input (modules' BeginFrame); fixed steps (FixedUpdate, then the modules' FixedStep);
// Update; routines; modules' AfterRoutines (tweens); navigation; LateUpdate;
// render; end of frame (destroys, then a pending scene switch).
class Engine {
 public:
  explicit Engine(Platform& platform);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent() { return current_ != nullptr; }

  Platform& platform() { return platform_; }
  ObjectWorld& world() { return world_; }
  RoutineRunner& routines() { return routines_; }
  SceneManager& sceneManager() { return scenes_; }
  Resources& resources() { return resources_; }

  // The module of that type (or derived from it), null when none. Found once
  // by its type, then by a key of its own: modules stay until the engine goes.
  template <class T>
  T* FindModule() const;
  // The module of that type, made on first use.
  template <class T>
  T& Module();
  EngineModule& AddModule(std::unique_ptr<EngineModule> module);

  // One frame. False once the platform or the game asked to quit.
  bool Step();
  // Frames until quit, or at most maxFrames when that is not negative.
  // Returns the number of frames run.
  int64_t Run(int64_t maxFrames = -1);
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // True from the start of Step to its end; calls between frames belong to the next one.
  bool inFrame() const { return inFrame_; }
  // Whether anything is shown: a module draws frames, or someone asked for the
  // picture's state to be kept all the same (tests of what is shown). Work
  // that only the picture needs (posing bones, fading what hides the user,
  // placing badges) waits while this is false; nothing the game decides on
  // may depend on it.
  bool presenting() const { return drawing_ || keepPresentation_; }
  void KeepPresentation(bool on) { keepPresentation_ = on; }
  // Calls OnApplicationQuit and tears every scene down; the destructor does it too.
  void Shutdown();

  void NotifySceneUnloading(Scene& scene);
  void NotifySceneLoaded(Scene& scene);

 private:
  void FixedSteps();
  void Pace();
  // By index: a module made on first use inside a hook (RenderWorld, the
  // sound system) joins the list without breaking the walk, and runs next.
  template <class F>
  void EachModule(F&& f) {
    for (size_t i = 0; i < modules_.size(); ++i) f(*modules_[i]);
  }

  static inline Engine* current_ = nullptr;
  Platform& platform_;
  RoutineRunner routines_;
  ObjectWorld world_;
  SceneManager scenes_;
  Resources resources_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  // One address per type asked for, so a found module is looked up without a cast.
  template <class T>
  struct ModuleKey {
    static constexpr char key = 0;
  };
  struct FoundModule {
    const void* key;
    void* module;  // the T* itself
  };
  mutable std::vector<FoundModule> found_;
  bool quitRequested_ = false;
  bool shutDown_ = false;
  bool inFrame_ = false;
  bool drawing_ = false;  // a module draws
  bool keepPresentation_ = false;
  double lastFrameRealtime_ = 0;
};

template <class T>
T* Engine::FindModule() const {
  const void* key = &ModuleKey<T>::key;
  for (const FoundModule& f : found_) {
    if (f.key == key) return static_cast<T*>(f.module);
  }
  for (const auto& m : modules_) {
    if (auto* t = dynamic_cast<T*>(m.get())) {
      found_.push_back({key, t});
      return t;
    }
  }
  return nullptr;
}

template <class T>
T& Engine::Module() {
  static_assert(std::is_base_of_v<EngineModule, T>);
  if (T* m = FindModule<T>()) return *m;
  return static_cast<T&>(AddModule(std::make_unique<T>()));
}
