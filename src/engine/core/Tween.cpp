/*
 * Moves a factor between 0 and 1 by clock differences and hands the shaped value to the subclass
 * through OnUpdate. Enabling registers the tween with TweenRunner, which calls Step in its pass;
 * Play also steps at once if the object is active. While waiting_ is set, the next Step starts the
 * delay afresh.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TweenRunner.h"

namespace {
constexpr float kPi = 3.14159265358979323846f;

// Four parabolas that meet at 1, with low points of 0, 0.75, 0.9375 and 0.984375 for ever smaller
// bounces. At t = 2/2.75 the second arc gives 0.25 + 0.75 = 1.
float BounceOut(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float Tween::Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::EaseIn: return 1.0f - std::sin(0.5f * kPi * (1.0f - t));
    case Ease::EaseOut: return std::sin(0.5f * kPi * t);
    // The slope is zero at both ends: t = 0.25 gives about 0.25 - 0.159 = 0.091.
    case Ease::EaseInOut: return t - std::sin(2.0f * kPi * t) / (2.0f * kPi);
    case Ease::BounceIn: return 1.0f - BounceOut(1.0f - t);
    case Ease::BounceOut: return BounceOut(t);
  }
  return t;
}

double Tween::Clock() const { return ignoreTimeScale ? Time::realtimeSinceStartup() : Time::time(); }

void Tween::OnEnable() {
  lastClock_ = Clock();
  Engine::Current().Module<TweenRunner>().Add(*this);
}

void Tween::OnDisable() {
  // Set before the early return, so the delay runs again after the next enable whether or not an
  // engine exists.
  waiting_ = true;
  if (!Engine::HasCurrent()) return;
  if (auto* runner = Engine::Current().FindModule<TweenRunner>()) runner->Remove(*this);
}

// Leaves factor_ alone, so a value can be shown without moving the tween.
void Tween::Sample(float factor, bool isFinished) {
  float f = std::clamp(factor, 0.0f, 1.0f);
  OnUpdate(curve ? curve(f) : Evaluate(easing, f), isFinished);
}

void Tween::SetFactor(float factor) {
  factor_ = std::clamp(factor, 0.0f, 1.0f);
  Sample(factor_, false);
}

void Tween::ResetToBeginning() {
  waiting_ = true;
  factor_ = forward_ ? 0.0f : 1.0f;
  Sample(factor_, false);
}

void Tween::Play(bool forward) {
  forward_ = forward;
  // An enabled tween keeps its factor and timing, so reversing midway turns it around on the spot
  // without a new delay.
  if (!enabled()) waiting_ = true;
  SetEnabled(true);
  if (gameObject().activeInHierarchy()) Step();
}

void Tween::Step() {
  double now = Clock();
  if (waiting_) {
    waiting_ = false;
    startAt_ = now + delay;
    lastClock_ = now;
  }
  if (now < startAt_) {
    lastClock_ = now;
    return;
  }
  // Only time after the delay counts: with the start at 2.0, the last step at 1.98 and now 2.01,
  // dt is 0.01.
  double from = std::max(lastClock_, startAt_);
  float dt = static_cast<float>(now - from);
  lastClock_ = now;
  // The 1000 only avoids dividing by zero; with no duration the factor is set straight to its end
  // below.
  float perSecond = duration > 0 ? 1.0f / duration : 1000.0f;
  factor_ += (forward_ ? 1.0f : -1.0f) * perSecond * dt;
  if (duration <= 0) factor_ = forward_ ? 1.0f : 0.0f;

  if (style == TweenStyle::Loop) {
    // Keeps the overshoot: 2.3 becomes 0.3, and -0.2 becomes 0.8 in the next line.
    if (factor_ > 1.0f) factor_ -= std::floor(factor_);
    if (factor_ < 0.0f) factor_ += std::ceil(-factor_);
  } else if (style == TweenStyle::PingPong) {
    if (factor_ > 1.0f) {
      // Reflects the overshoot, so 1.2 becomes 0.8 heading back. A step beyond a whole length,
      // such as 2.5, gives -0.5 and is clamped to 0.
      factor_ = 2.0f - factor_;
      forward_ = false;
    } else if (factor_ < 0.0f) {
      factor_ = -factor_;
      forward_ = true;
    }
    factor_ = std::clamp(factor_, 0.0f, 1.0f);
  }

  bool finished = style == TweenStyle::Once && ((forward_ && factor_ >= 1.0f) || (!forward_ && factor_ <= 0.0f));
  if (finished) {
    factor_ = forward_ ? 1.0f : 0.0f;
    Sample(factor_, true);
    // Disabled before the callback, so onFinished can play the tween again without it being
    // switched off afterwards.
    SetEnabled(false);
    if (onFinished) onFinished();
  } else {
    Sample(factor_, false);
  }
}
