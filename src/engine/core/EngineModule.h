#pragma once

class Scene;

// A part of the runtime that joins the frame at fixed places: input handling
// right after the platform's events are read, physics after
// the FixedUpdates, tweens after the routines, navigation before LateUpdate,
// drawing at the end. Modules run in the order they were added.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
  virtual void AfterRoutines() {}
  virtual void NavigationStep(float deltaTime) { (void)deltaTime; }
  virtual void Render() {}
  virtual void SceneUnloading(Scene& scene) { (void)scene; }
  virtual void SceneLoaded(Scene& scene) { (void)scene; }
  // True for a module that shows frames (the renderer with a GL context).
  virtual bool Draws() const { return false; }
};
