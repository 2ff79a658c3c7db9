/*
 * Computes the dog's pose for a motion at a given time, as bone offsets and rotations relative to
 * the rest pose. Sample picks the motion; Walk and Run feed different Gait numbers to the shared
 * Trot, while Idle, Win and Dead set their bones directly. Every pose clears the output first,
 * since it writes only some of the bones. Offsets are multiplied by the skeleton's unit to follow
 * the figure's size; angles are not.
 */
#include "game/content/figures/DogPoses.h"

#include <cmath>

#include "game/content/figures/FigurePoses.h"
#include "game/content/figures/PoseMath.h"

using namespace PoseMath;
using B = FigureBone;

namespace {

constexpr B kLegs[4] = {B::LegFrontLeft, B::LegFrontRight, B::LegBackLeft, B::LegBackRight};

// Filled by position in Walk and Run, so the field order matters. The period is in seconds, swing
// and rock in degrees, lift and bob in skeleton units, phase in radians.
struct Gait {
  float period, swing, lift, bob, rock;
  float phase[4];  // front left, front right, back left, back right
  float tailSwing, tailPeriod;
};

void Tail(FigurePose& p, float t, float swing, float period, float raise) {
  // The raise is applied before the sideways swing, so the tail wags at a steady height.
  p[B::Tail].rotation = Yaw(swing * Wave(t, period)) * Pitch(raise);
}

void Legs(const FigureSkeleton& s, float t, const Gait& g, FigurePose& p) {
  const float u = s.unit();
  const float ph = kTau * t / g.period;
  for (int i = 0; i < 4; ++i) {
    const float a = ph + g.phase[i];
    // A leg in its forward swing is off the ground.
    p[kLegs[i]].rotation = Pitch(-g.swing * std::sin(a));
    // The cosine is positive just while the leg moves forward. With Walk's numbers, a = 0 gives an
    // upright leg lifted by 0.12 units, a quarter cycle later it is 22 degrees forward and down,
    // and it stays down through the backward stroke.
    p[kLegs[i]].offset = Vector3(0, g.lift * u * std::max(0.0f, std::cos(a)), 0);
  }
}

void Trot(const FigureSkeleton& s, float t, const Gait& g, FigurePose& p) {
  p.Clear();
  const float u = s.unit();
  const float ph = kTau * t / g.period;
  // Rises twice per stride and stays between 0 and bob, so the body never sinks below its rest
  // height.
  p[B::Hips].offset = Vector3(0, g.bob * u * (0.5f + 0.5f * std::sin(2 * ph)), 0);
  p[B::Hips].rotation = Pitch(g.rock * std::sin(ph));
  // The chest hangs from the hips, so turning back by half leaves it with half the rock: 7 degrees
  // at the hips in Run become 3.5.
  p[B::Chest].rotation = Pitch(-0.5f * g.rock * std::sin(ph));
  p[B::Head].rotation = Pitch(4 * std::sin(2 * ph + 0.5f));
  Legs(s, t, g, p);
  Tail(p, t, g.tailSwing, g.tailPeriod, 15);
}

}  // namespace

// For Dead, FigureAnimator passes the time since death; the looping motions get a running clock
// plus an offset. Motions without a dog pose, such as the throws, fall back to Idle.
void DogPoses::Sample(FigureMotion motion, const FigureSkeleton& s, float time, FigurePose& out) {
  switch (motion) {
    case FigureMotion::Run: return Run(s, time, out);
    case FigureMotion::Walk: return Walk(s, time, out);
    case FigureMotion::Win:
    case FigureMotion::Dance: return Win(s, time, out);
    case FigureMotion::Dead: return Dead(s, time, out);
    default: return Idle(s, time, out);
  }
}

void DogPoses::Idle(const FigureSkeleton& s, float t, FigurePose& p) {
  p.Clear();
  const float u = s.unit();
  // Panting: quick small breaths, the head cocked now and then.
  p[B::Chest].offset = Vector3(0, 0.02f * u * Wave(t, 0.5f), 0);
  p[B::Head].rotation = Roll(8 * Wave(t, 3.1f)) * Pitch(3 * Wave(t, 0.5f));
  Tail(p, t, 20, 0.9f, 25);
}

void DogPoses::Walk(const FigureSkeleton& s, float t, FigurePose& p) {
  // Diagonal pairs move together.
  Trot(s, t, {kWalkCycle, 22, 0.12f, 0.03f, 2, {0, kPi, kPi, 0}, 25, 0.5f}, p);
}

// The 0.5 phase puts the right leg of each pair about 0.03 seconds ahead of the left.
void DogPoses::Run(const FigureSkeleton& s, float t, FigurePose& p) {
  // A gallop: front legs together, then the back ones, the body rocking between.
  Trot(s, t, {kRunCycle, 38, 0.2f, 0.12f, 7, {0, 0.5f, kPi, kPi + 0.5f}, 15, 0.25f}, p);
}

void DogPoses::Win(const FigureSkeleton& s, float t, FigurePose& p) {
  p.Clear();
  const float u = s.unit();
  constexpr float kHop = 0.5f;
  p[B::Hips].offset = Vector3(0, 0.35f * u * Hop(t, kHop), 0);
  p[B::Hips].rotation = Pitch(-6 * Hop(t, kHop));
  p[B::Head].rotation = Pitch(-15);
  for (B leg : kLegs) p[leg].rotation = Pitch(leg == B::LegFrontLeft || leg == B::LegFrontRight ? -20 : 15);
  Tail(p, t, 35, 0.2f, 30);
}

void DogPoses::Dead(const FigureSkeleton& s, float t, FigurePose& p) {
  p.Clear();
  const float u = s.unit();
  const float fall = EaseIn(t / FigurePoses::kFallTime);
  // A single rebound after landing: the angle dips from 88 to 81 halfway through the 0.18 seconds
  // and returns. The clamp then holds the sine at its end, so the body lies still.
  const float bounce =
      t > FigurePoses::kFallTime ? 7 * std::sin(kPi * Clamp01((t - FigurePoses::kFallTime) / 0.18f)) : 0.0f;
  const float angle = 88 * fall - bounce;
  // Onto its side, turning about the line where its feet on that side meet the ground.
  const Vector3 hips = s.RestPosition(B::Hips);
  // The fallback when the skeleton has no legs. With u = 1 and legs 0.36 from the hips the loop
  // raises it to 0.51.
  float halfWidth = 0.3f * u;
  for (B leg : kLegs)
    if (s.Has(leg)) halfWidth = std::max(halfWidth, std::abs(s.RestPosition(leg).x - hips.x) + 0.15f * u);
  FigurePoses::TipOver(s, Vector3(0, 0, -s.rightSide()), angle, halfWidth, p);
  for (B leg : kLegs)
    p[leg].rotation = Pitch(leg == B::LegFrontLeft || leg == B::LegFrontRight ? -25 * fall : 25 * fall);
  // Uses the same side sign as the fall, so the head rolls to match whichever way the dog tips.
  p[B::Head].rotation = Roll(-10 * fall * s.rightSide());
  p[B::Tail].rotation = Pitch(-20 * fall);
}
