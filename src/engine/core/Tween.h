#pragma once

#include <functional>

#include "engine/core/Component.h"

enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
enum class TweenStyle { Once, Loop, PingPong };

// Base of the tweens: a factor from 0 to 1 over `duration` after `delay`,
// shaped by the easing, sampled into the target each frame while enabled.
// A Once tween disables itself at its end and calls onFinished.
// By default tweens run on real time, so screens animate while the game is paused.
class Tween : public Component {
 public:
  float duration = 1.0f;
  float delay = 0.0f;
  Ease easing = Ease::Linear;
  TweenStyle style = TweenStyle::Once;
  bool ignoreTimeScale = true;
  std::function<float(float)> curve;  // replaces the easing when set
  std::function<void()> onFinished;

  float tweenFactor() const { return factor_; }
  // Jumps to a factor (0 start, 1 end) and shows it.
  void SetFactor(float factor);
  bool isPlayingForward() const { return forward_; }

  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Back to the start of the current direction (the end when playing backward).
  void ResetToBeginning();
  void Toggle() { Play(!forward_); }
  void Sample(float factor, bool isFinished);
  static float Evaluate(Ease ease, float t);

  // One frame of the tween phase.
  void Step();

  // A tween that overrides these calls them too: they join and leave the tween phase.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void OnUpdate(float easedFactor, bool isFinished) = 0;

 private:
  double Clock() const;

  float factor_ = 0.0f;
  bool forward_ = true;
  bool waiting_ = true;  // the delay is still to run
  double startAt_ = 0.0;
  double lastClock_ = 0.0;
};
