#pragma once

#include <cstdint>

#include "engine/core/Animator.h"
#include "engine/core/Ref.h"
#include "game/characters/FigurePoser.h"
#include "game/characters/FigureRig.h"
#include "game/content/figures/FigureMotion.h"
#include "game/content/figures/FigurePose.h"
#include "game/content/figures/FigureSkeleton.h"

// Poses a procedural figure from its animator's booleans. It sits on the
// figure root next to the Animator and the FigureRig and runs late in the
// frame, after the game wrote the parameters. Only the bones move; the root
// stays the game's. Time comes only from the animator's clock, so a disabled
// animator holds the pose and the same clock gives the same pose.
//
// What it shows, first match wins: IsDead a fall; IsAttack a throw (strong
// with IsUlti), restarted each time IsAttack comes on; IsWin a celebration;
// IsIdle with IsDance a dance; IsIdle standing; zombies and dogs with IsWalk
// a walk; otherwise a run.
//
// When nothing is shown it still follows the motions (when one starts, how
// it fades in) but writes the bones only when asked (PoseBones, through the
// rig), with the very numbers it would have written in LateUpdate.
class FigureAnimator : public FigurePoser {
 public:
  // Blend between motions; longer when a bone has far to go (an arm from
  // overhead to the side), so that no bone turns faster than kFadeRate.
  static constexpr float kFadeTime = 0.12f;
  static constexpr float kMaxFadeTime = 0.3f;
  static constexpr float kFadeRate = 900.0f;  // degrees a second

  // Taken from the same object at Start when left empty.
  Ref<Animator> animator;
  Ref<FigureRig> rig;

  // Seconds this figure's loops run ahead of others, so a crowd does not
  // move in step. Set at Start from where the figure first stands unless
  // SetSeed was called first.
  float cycleOffset = 0.0f;
  // Which way the figure falls: 0 back, +1 / -1 to its right / left.
  int fallSide = 0;
  // Cycle offset and fall side from a number the game picks.
  void SetSeed(uint32_t seed);

  // Takes the bones' current local values as the rest pose again.
  void CaptureRest();

  FigureMotion motion() const { return motion_; }
  // Animator seconds since the current motion started.
  float motionTime() const;
  const FigureSkeleton& skeleton() const { return skeleton_; }

  void Start() override;
  void LateUpdate() override;
  // Writes the pose of the last LateUpdate onto the bones, if it is not there yet.
  void PoseBones() override;

 private:
  FigureMotion Pick(float now, float& start) const;
  // current_ for the last LateUpdate, from what it noted.
  void Solve();

  FigureSkeleton skeleton_;
  FigurePose target_;
  FigurePose from_;
  FigurePose current_;
  FigureMotion motion_ = FigureMotion::None;
  float motionStart_ = 0.0f;
  float fadeStart_ = 0.0f;
  float fadeTime_ = 0.0f;
  float lastNow_ = 0.0f;
  // What the last LateUpdate's pose is made from, kept until it is solved.
  float sampleTime_ = 0.0f;
  int sampleFallSide_ = 0;
  bool solved_ = true;   // current_ is that pose
  bool applied_ = true;  // and the bones have it
  bool seeded_ = false;
  bool warned_ = false;
};
