#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

class GameObject;
class ObjectWorld;
class Engine;

using SceneBuilder = std::function<void(Scene&)>;

// Scenes are built by code: a registry of builders by name. A load switches
// at the end of a later frame than the one that asked for it; objects marked
// DontDestroyOnLoad live on in a scene of their own.
class SceneManager {
 public:
  SceneManager(Engine& engine, ObjectWorld& world);
  ~SceneManager();

  // The game's calls, on the running engine.
  static void RegisterScene(const std::string& name, SceneBuilder builder);
  static bool HasScene(const std::string& name);
  static AsyncOperation LoadSceneAsync(const std::string& name);
  static Scene& GetActiveScene();
  static bool IsLoading();
  static void DontDestroyOnLoad(GameObject& object);

  // The same on this instance.
  void Register(const std::string& name, SceneBuilder builder);
  bool Has(const std::string& name) const;
  AsyncOperation LoadAsync(const std::string& name);
  // Switches now: for start-up and tests, never from inside a frame.
  bool LoadNow(const std::string& name);
  Scene& ActiveScene() { return *active_; }
  Scene& PersistentScene() { return *persistent_; }
  bool Loading() const { return !pending_.empty(); }
  void KeepOnLoad(GameObject& object);

  // End of a frame: runs the first pending load whose time has come.
  void EndOfFrame(int64_t frame);
  void UnloadAll();

 private:
  void Switch(AsyncOperation::State& op);

  Engine& engine_;
  ObjectWorld& world_;
  std::map<std::string, SceneBuilder> builders_;
  // Before the scenes: their constructor takes handles from it.
  int nextHandle_ = 1;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::deque<std::shared_ptr<AsyncOperation::State>> pending_;
};
