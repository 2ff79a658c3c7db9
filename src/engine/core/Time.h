#pragma once

#include <cstdint>

struct TimeState {
  double time = 0;
  float deltaTime = 0;
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0;
  double fixedAccumulator = 0;
  double unscaledTime = 0;
  float unscaledDeltaTime = 0;
  double realtime = 0;
  double levelLoadTime = 0;
  float timeScale = 1;
  int64_t frameCount = 0;
  bool inFixedStep = false;
  int targetFrameRate = -1;
};

// The clock of the running game. Game time (time, deltaTime) is scaled by
// timeScale and stands still at 0; unscaled and realtime values run on.
// Inside FixedUpdate, deltaTime is the fixed step.
class Time {
 public:
  static double time() { return s_.time; }
  static float deltaTime() { return s_.inFixedStep ? s_.fixedDeltaTime : s_.deltaTime; }
  static float fixedDeltaTime() { return s_.fixedDeltaTime; }
  static double fixedTime() { return s_.fixedTime; }
  static double unscaledTime() { return s_.unscaledTime; }
  static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
  static double realtimeSinceStartup() { return s_.realtime; }
  static double timeSinceLevelLoad() { return s_.time - s_.levelLoadTime; }
  static float timeScale() { return s_.timeScale; }
  static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
  static int64_t frameCount() { return s_.frameCount; }
  static bool inFixedTimeStep() { return s_.inFixedStep; }
  static int targetFrameRate() { return s_.targetFrameRate; }
  static void SetTargetFrameRate(int fps) { s_.targetFrameRate = fps; }

  // Most fixed steps one frame may run; the rest of the debt is dropped so a
  // slow frame slows the game instead of snowballing.
  static constexpr int kMaxFixedStepsPerFrame = 5;

 private:
  friend class Engine;
  static inline TimeState s_{};
};
