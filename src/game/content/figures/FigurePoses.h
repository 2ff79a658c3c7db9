#pragma once

#include "game/content/figures/FigureMotion.h"
#include "game/content/figures/FigurePose.h"
#include "game/content/figures/FigureSkeleton.h"

// The procedural poses of the human and zombie figures (the dog's are in
// DogPoses). Each fills a whole FigurePose for one moment.
class FigurePoses {
 public:
  // The throws as the game times them: the weapon leaves the hand at the
  // release, then the pause runs before the next state.
  static constexpr float kThrowRelease = 0.23f;
  static constexpr float kThrowPause = 0.26f;
  static constexpr float kStrongRelease = 0.36f;
  static constexpr float kStrongPause = 0.36f;
  // How long the arm takes to snap from the wind-up to the front.
  static constexpr float kThrowSnap = 0.06f;
  static constexpr float kStrongSnap = 0.07f;
  // How long the fall takes before the body lies still.
  static constexpr float kFallTime = 0.4f;
  // One full stride (two steps) of the run; made for about 6 m/s on a 2 m figure.
  static constexpr float kRunCycle = 0.5f;

  // Seconds a one-shot motion lasts (throws: release plus pause); 0 for loops.
  static float Duration(FigureMotion motion);

  // `time` counts from the start of a one-shot motion (throws, the fall) and
  // is the figure's own cycle clock for loops. `fallSide`: 0 falls back,
  // +1 / -1 to the figure's right / left.
  static void Sample(FigureMotion motion, const FigureSkeleton& skeleton, float time, int fallSide, FigurePose& out);

  static void Idle(const FigureSkeleton& s, float t, FigurePose& p);
  static void Run(const FigureSkeleton& s, float t, FigurePose& p);
  static void Throw(const FigureSkeleton& s, float t, FigurePose& p);
  static void StrongThrow(const FigureSkeleton& s, float t, FigurePose& p);
  static void Dance(const FigureSkeleton& s, float t, FigurePose& p);
  static void Win(const FigureSkeleton& s, float t, FigurePose& p);
  static void Dead(const FigureSkeleton& s, float t, int fallSide, FigurePose& p);
  static void ZombieIdle(const FigureSkeleton& s, float t, FigurePose& p);
  static void ZombieWalk(const FigureSkeleton& s, float t, FigurePose& p);
  static void ZombieRun(const FigureSkeleton& s, float t, FigurePose& p);
  static void ZombieWin(const FigureSkeleton& s, float t, FigurePose& p);

  // A fall `angle` degrees about `axis` through the point under the hips on
  // the ground, lifted by `halfThickness` as it goes down so the body lies on
  // the ground. The dog falls this way too.
  static void TipOver(const FigureSkeleton& s, const Vector3& axis, float angle, float halfThickness, FigurePose& p);
};
