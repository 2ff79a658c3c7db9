/*
 * Replaces the active scene with one made by the builder registered under its name. Asynchronous
 * requests queue up and EndOfFrame serves at most one per call; LoadNow skips the queue, but both
 * end in Switch. The static functions forward to the current Engine's manager. Objects moved to
 * the persistent scene outlive a switch, because Switch destroys only the active scene's objects.
 */
#include "engine/core/SceneManager.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectWorld.h"
#include "engine/core/Time.h"

SceneManager::SceneManager(Engine& engine, ObjectWorld& world)
    : engine_(engine),
      world_(world),
      active_(std::make_unique<Scene>(world, "Empty", nextHandle_++)),
      persistent_(std::make_unique<Scene>(world, "DontDestroyOnLoad", nextHandle_++)) {}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
  Engine::Current().sceneManager().Register(name, std::move(builder));
}
bool SceneManager::HasScene(const std::string& name) { return Engine::Current().sceneManager().Has(name); }
AsyncOperation SceneManager::LoadSceneAsync(const std::string& name) {
  return Engine::Current().sceneManager().LoadAsync(name);
}
Scene& SceneManager::GetActiveScene() { return Engine::Current().sceneManager().ActiveScene(); }
bool SceneManager::IsLoading() { return Engine::Current().sceneManager().Loading(); }
void SceneManager::DontDestroyOnLoad(GameObject& object) { Engine::Current().sceneManager().KeepOnLoad(object); }

void SceneManager::Register(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

bool SceneManager::Has(const std::string& name) const { return builders_.count(name) > 0; }

AsyncOperation SceneManager::LoadAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation::State>();
  op->sceneName = name;
  // EndOfFrame needs a frame number above this one. At frame count 10, a request made inside the
  // frame can switch at 11, one made outside it at 12.
  op->requestFrame = Time::frameCount() + (engine_.inFrame() ? 0 : 1);
  if (!Has(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    op->isDone = true;
    op->failed = true;
    op->progress = 1;
    return AsyncOperation(op);
  }
  pending_.push_back(op);
  return AsyncOperation(op);
}

bool SceneManager::LoadNow(const std::string& name) {
  if (!Has(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return false;
  }
  AsyncOperation::State op;
  op.sceneName = name;
  Switch(op);
  return true;
}

void SceneManager::KeepOnLoad(GameObject& object) {
  if (object.transform().parent()) {
    Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  world_.MoveToScene(object, *persistent_);
}

void SceneManager::EndOfFrame(int64_t frame) {
  if (pending_.empty()) return;
  auto op = pending_.front();
  if (frame <= op->requestFrame) return;
  // A held operation stays at the front, so the loads queued behind it wait too.
  if (!op->allowSceneActivation) {
    op->progress = 0.9f;
    return;
  }
  pending_.pop_front();
  Switch(*op);
}

void SceneManager::Switch(AsyncOperation::State& op) {
  engine_.NotifySceneUnloading(*active_);
  world_.DestroyScene(*active_);
  active_->loaded_ = false;
  // The assignment frees the old Scene, so references to it end here. It comes before the builder
  // runs, which makes GetActiveScene return the new scene during the build.
  active_ = std::make_unique<Scene>(world_, op.sceneName, nextHandle_++);
  Scene& scene = *active_;
  world_.BeginBuild();
  // A builder that throws a std::exception leaves what it had already added; catching it here lets
  // the build scope close and the loaded notice go out.
  try {
    builders_.at(op.sceneName)(scene);
  } catch (const std::exception& e) {
    Log::Error("Building scene '" + op.sceneName + "' failed: " + e.what());
  }
  world_.EndBuild();
  engine_.NotifySceneLoaded(scene);
  op.progress = 1;
  op.isDone = true;
}

void SceneManager::UnloadAll() {
  // Loads still queued are dropped, so no later EndOfFrame switches to them.
  pending_.clear();
  engine_.NotifySceneUnloading(*active_);
  world_.DestroyAll();
}
