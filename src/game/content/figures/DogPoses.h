#pragma once

#include "game/content/figures/FigureMotion.h"
#include "game/content/figures/FigurePose.h"
#include "game/content/figures/FigureSkeleton.h"

// The dog's poses: gaits with the legs in turn, a wagging tail, hops when it
// wins and a fall on its side.
class DogPoses {
 public:
  static constexpr float kWalkCycle = 0.8f;
  static constexpr float kRunCycle = 0.42f;

  static void Sample(FigureMotion motion, const FigureSkeleton& s, float time, FigurePose& out);

  static void Idle(const FigureSkeleton& s, float t, FigurePose& p);
  static void Walk(const FigureSkeleton& s, float t, FigurePose& p);
  static void Run(const FigureSkeleton& s, float t, FigurePose& p);
  static void Win(const FigureSkeleton& s, float t, FigurePose& p);
  static void Dead(const FigureSkeleton& s, float t, FigurePose& p);
};
