#include "game/content/figures/FigureAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/content/figures/FigurePoses.h"
#include "game/content/figures/PoseMath.h"

namespace {

const int kIsIdle = Animator::StringToHash("IsIdle");
const int kIsDead = Animator::StringToHash("IsDead");
const int kIsAttack = Animator::StringToHash("IsAttack");
const int kIsUlti = Animator::StringToHash("IsUlti");
const int kIsWin = Animator::StringToHash("IsWin");
const int kIsDance = Animator::StringToHash("IsDance");
const int kIsWalk = Animator::StringToHash("IsWalk");

// A throw that the game keeps flagged past its end gives way to what comes
// next instead of holding the follow-through.
constexpr float kThrowGrace = 0.05f;
// Starts closer than this are the same start (float rounding of the clock).
constexpr float kSameStart = 0.02f;
// The longest loop, which the cycle offsets spread over.
constexpr float kOffsetSpread = 2.6f;

// Smoothstep's steepest slope: the fastest a faded bone turns is this times
// its whole turn over the fade time.
constexpr float kSmoothPeak = 1.5f;

float FadeTime(const FigurePose& from, const FigurePose& to) {
  float widest = 0.0f;
  for (size_t i = 0; i < kFigureBoneCount; ++i)
    widest = std::max(widest, Quat::Angle(from.bones[i].rotation, to.bones[i].rotation));
  return std::clamp(kSmoothPeak * widest / FigureAnimator::kFadeRate, FigureAnimator::kFadeTime,
                    FigureAnimator::kMaxFadeTime);
}

bool IsOneShot(FigureMotion m) {
  return m == FigureMotion::Throw || m == FigureMotion::StrongThrow || m == FigureMotion::Dead;
}

uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

// An eighth-unit cell of a coordinate; positions far out or not numbers
// land in the edge cells instead of overflowing the conversion.
uint32_t Cell(float x) {
  const float c = std::floor(x * 8.0f);
  if (!(c > -1e9f)) return 0u;
  return static_cast<uint32_t>(static_cast<int32_t>(std::min(c, 1e9f)));
}

}  // namespace

void FigureAnimator::SetSeed(uint32_t seed) {
  const uint32_t h = Mix(seed ^ 0x9e3779b9u);
  cycleOffset = static_cast<float>(h % 1024u) / 1024.0f * kOffsetSpread;
  static constexpr int kSides[4] = {0, 0, 1, -1};
  fallSide = kSides[(h >> 12) & 3u];
  seeded_ = true;
}

float FigureAnimator::motionTime() const { return lastNow_ - motionStart_; }

void FigureAnimator::Start() {
  if (!animator) animator = GetComponent<Animator>();
  if (!rig) rig = GetComponent<FigureRig>();
  if (rig && !rig->poser) rig->poser = this;
  // Without a seed, the cycles still spread by where the figure first stands
  // (never by how many objects the process made before, so a run repeats);
  // the fall side stays as set.
  if (!seeded_) {
    const Vector3 p = transform().position();
    const uint32_t cell = Cell(p.x) * 73856093u ^ Cell(p.z) * 19349663u;
    cycleOffset = static_cast<float>(Mix(cell) % 1024u) / 1024.0f * kOffsetSpread;
  }
  CaptureRest();
}

void FigureAnimator::CaptureRest() {
  if (!rig) {
    if (!warned_) Log::Warning("FigureAnimator on " + gameObject().name + " has no FigureRig; the figure stays still");
    warned_ = true;
    return;
  }
  skeleton_.Capture(*rig, transform());
  motion_ = FigureMotion::None;
  solved_ = applied_ = true;
}

FigureMotion FigureAnimator::Pick(float now, float& start) const {
  const Animator& a = *animator;
  start = now;
  if (a.GetBool(kIsDead)) {
    start = now - a.TimeSinceChange(kIsDead);
    return FigureMotion::Dead;
  }
  const FigureRig::Kind kind = skeleton_.kind();
  if (kind != FigureRig::Kind::Dog && a.GetBool(kIsAttack)) {
    // A new throw each time IsAttack comes on, or IsUlti flips during one.
    const float attackAt = now - a.TimeSinceChange(kIsAttack);
    const float ultiAt = now - a.TimeSinceChange(kIsUlti);
    const float at = std::max(attackAt, ultiAt);
    const FigureMotion m = a.GetBool(kIsUlti) ? FigureMotion::StrongThrow : FigureMotion::Throw;
    if (now - at < FigurePoses::Duration(m) + kThrowGrace) {
      start = at;
      return m;
    }
  }
  if (a.GetBool(kIsWin)) return FigureMotion::Win;
  if (kind != FigureRig::Kind::Human && a.GetBool(kIsWalk)) return FigureMotion::Walk;
  if (a.GetBool(kIsIdle)) return a.GetBool(kIsDance) ? FigureMotion::Dance : FigureMotion::Idle;
  return FigureMotion::Run;
}

void FigureAnimator::LateUpdate() {
  Animator* a = animator.get();
  if (!a || !a->isActiveAndEnabled() || !skeleton_.captured()) return;
  const float now = a->time();

  float start = now;
  const FigureMotion next = Pick(now, start);
  const bool restarted = IsOneShot(next) && std::abs(start - motionStart_) > kSameStart;
  const bool switched = next != motion_ || restarted;
  const bool first = motion_ == FigureMotion::None;
  if (switched) {
    Solve();  // the fade starts from the pose last shown
    from_ = current_;
    fadeStart_ = now;
    motion_ = next;
    motionStart_ = IsOneShot(next) ? start : now;
  }
  lastNow_ = now;
  sampleTime_ = IsOneShot(motion_) ? now - motionStart_ : now + cycleOffset;
  sampleFallSide_ = fallSide;
  solved_ = applied_ = false;
  if (switched) {
    FigurePoses::Sample(motion_, skeleton_, sampleTime_, sampleFallSide_, target_);
    fadeTime_ = first ? 0.0f : FadeTime(from_, target_);
  }
  if (Application::isPresenting()) PoseBones();
}

void FigureAnimator::Solve() {
  if (solved_) return;
  solved_ = true;
  FigurePoses::Sample(motion_, skeleton_, sampleTime_, sampleFallSide_, target_);
  const float fade = fadeTime_ > 0.0f ? (lastNow_ - fadeStart_) / fadeTime_ : 1.0f;
  if (fade < 1.0f) {
    FigurePose::Blend(from_, target_, PoseMath::Smooth(fade), current_);
  } else {
    current_ = target_;
  }
}

void FigureAnimator::PoseBones() {
  if (applied_) return;
  Solve();
  applied_ = true;
  skeleton_.Apply(current_);
}
