#include "game/content/figures/FigurePoses.h"

#include <cmath>

#include "game/content/figures/DogPoses.h"
#include "game/content/figures/PoseMath.h"

using namespace PoseMath;
using B = FigureBone;

namespace {

// Keeps a foot where it stood (plus an offset) whatever the hips do.
void Plant(const FigureSkeleton& s, FigurePose& p, B foot, const Vector3& offset = Vector3(0),
           const Quaternion& turn = Quaternion(1, 0, 0, 0)) {
  if (s.Has(foot)) s.PlaceInRootSpace(p, foot, offset, turn);
}

// Both arms: forward swing, outward raise, elbow bend (hand forward).
void Arm(const FigureSkeleton& s, FigurePose& p, bool right, float forward, float outward, float bend) {
  const float side = right ? s.rightSide() : -s.rightSide();
  p[right ? B::RArm : B::LArm].rotation = LimbTurn(forward, outward, side);
  p[right ? B::RForeArm : B::LForeArm].rotation = Pitch(-bend);
}

// The falls: the body turns about the line where the feet meet the ground.
void Fall(const FigureSkeleton& s, FigurePose& p, float angle, int side) {
  const Vector3 dir = side == 0 ? Vector3(0, 0, -1) : Vector3(static_cast<float>(side) * s.rightSide(), 0, 0);
  FigurePoses::TipOver(s, glm::cross(Vector3(0, 1, 0), dir), angle, 0.7f * s.unit(), p);
}

// Zombies come out of the model already hunched with their arms reaching
// ahead, so these are small moves on top of that.
struct Shamble {
  float period, stride, lift, lean, bob, armJitter;
};

void ZombieShamble(const FigureSkeleton& s, float t, const Shamble& k, FigurePose& p) {
  p.Clear();
  const float u = s.unit(), r = s.rightSide();
  const float ph = kTau * t / k.period;
  const float sn = std::sin(ph), cs = std::cos(ph);
  // A lurch onto each foot in turn.
  p[B::Hips].offset = Vector3(0.08f * u * sn, -k.bob * u * std::abs(cs), 0);
  p[B::Hips].rotation = Yaw(6 * sn * r) * Roll(5 * sn) * Pitch(k.lean * 0.5f);
  p[B::Chest].rotation = Pitch(k.lean * 0.5f) * Roll(-4 * sn);
  p[B::Head].rotation = Roll(6 * std::sin(ph * 0.5f)) * Pitch(4 * std::abs(sn));
  Arm(s, p, false, k.armJitter * sn, 0, 0);
  Arm(s, p, true, -k.armJitter * sn, 0, 0);
  Plant(s, p, B::LFoot, Vector3(0, k.lift * u * std::max(0.0f, cs), k.stride * u * sn), Pitch(-10 * sn));
  Plant(s, p, B::RFoot, Vector3(0, k.lift * u * std::max(0.0f, -cs), -k.stride * u * sn), Pitch(10 * sn));
}

}  // namespace

float FigurePoses::Duration(FigureMotion motion) {
  switch (motion) {
    case FigureMotion::Throw: return kThrowRelease + kThrowPause;
    case FigureMotion::StrongThrow: return kStrongRelease + kStrongPause;
    default: return 0.0f;
  }
}

void FigurePoses::Sample(FigureMotion motion, const FigureSkeleton& s, float time, int fallSide, FigurePose& out) {
  if (s.kind() == FigureRig::Kind::Dog) {
    DogPoses::Sample(motion, s, time, out);
    return;
  }
  const bool zombie = s.kind() == FigureRig::Kind::Zombie;
  switch (motion) {
    case FigureMotion::Run: return zombie ? ZombieRun(s, time, out) : Run(s, time, out);
    case FigureMotion::Walk: return ZombieWalk(s, time, out);
    case FigureMotion::Throw: return Throw(s, time, out);
    case FigureMotion::StrongThrow: return StrongThrow(s, time, out);
    case FigureMotion::Dance: return Dance(s, time, out);
    case FigureMotion::Win: return zombie ? ZombieWin(s, time, out) : Win(s, time, out);
    case FigureMotion::Dead: return Dead(s, time, fallSide, out);
    case FigureMotion::Idle:
    case FigureMotion::None: return zombie ? ZombieIdle(s, time, out) : Idle(s, time, out);
  }
}

void FigurePoses::Idle(const FigureSkeleton& s, float t, FigurePose& p) {
  p.Clear();
  const float u = s.unit(), r = s.rightSide();
  const float ph = kTau * t / 2.6f;
  const float breath = std::sin(ph), sway = std::sin(ph * 0.5f);
  p[B::Hips].offset = Vector3(0.03f * u * sway, -0.01f * u * (1 + breath), 0);
  p[B::Hips].rotation = Yaw(2.5f * sway * r) * Roll(1.2f * std::sin(ph * 0.5f + 0.6f));
  p[B::Chest].offset = Vector3(0, 0.025f * u * breath, 0);
  p[B::Chest].rotation = Pitch(1.5f * breath);
  p[B::Head].rotation = Yaw(4 * std::sin(ph * 0.5f + 1.3f) * r) * Pitch(-2 * std::sin(ph + 0.8f));
  Arm(s, p, false, 3 + 2 * breath, 5 + 3 * breath, 12);
  Arm(s, p, true, 3 + 2 * std::sin(ph + 0.4f), 5 + 3 * std::sin(ph + 0.4f), 12);
  Plant(s, p, B::LFoot);
  Plant(s, p, B::RFoot);
}

void FigurePoses::Run(const FigureSkeleton& s, float t, FigurePose& p) {
  p.Clear();
  const float u = s.unit(), r = s.rightSide();
  const float ph = kTau * t / kRunCycle;
  const float sn = std::sin(ph), cs = std::cos(ph);
  // Up when the feet are apart, down as they pass: two bounces a stride.
  p[B::Hips].offset = Vector3(0, u * (0.16f * std::abs(sn) - 0.06f), 0);
  p[B::Hips].rotation = Yaw(8 * sn * r) * Pitch(10) * Roll(2 * cs);
  p[B::Chest].rotation = Yaw(-14 * sn * r) * Pitch(6);
  p[B::Head].rotation = Yaw(8 * sn * r) * Pitch(-10);
  // Each arm swings with the opposite foot.
  const float left = -45 * sn, right = 45 * sn;
  Arm(s, p, false, left, 12, 60 + 20 * std::max(0.0f, left / 45));
  Arm(s, p, true, right, 12, 60 + 20 * std::max(0.0f, right / 45));
  Plant(s, p, B::LFoot, Vector3(0, 0.35f * u * std::max(0.0f, cs), 0.5f * u * sn), Pitch(-25 * sn));
  Plant(s, p, B::RFoot, Vector3(0, 0.35f * u * std::max(0.0f, -cs), -0.5f * u * sn), Pitch(25 * sn));
}

namespace {

// The wind-up is complete this share of the way to the release and held
// until it: the game reads the launch height off the hand at the release,
// and a held pose gives the same height whichever frame that lands on.
constexpr float kWindUpShare = 0.85f;

// The angles of a throw at one moment; both throws lerp these by phase.
struct ThrowKey {
  float arm, out, bend, chestYaw, chestPitch, hipsYaw, leftArm, leftOut, headYaw, step;
};

ThrowKey Mix(const ThrowKey& a, const ThrowKey& b, float t) {
  return {Lerp(a.arm, b.arm, t),
          Lerp(a.out, b.out, t),
          Lerp(a.bend, b.bend, t),
          Lerp(a.chestYaw, b.chestYaw, t),
          Lerp(a.chestPitch, b.chestPitch, t),
          Lerp(a.hipsYaw, b.hipsYaw, t),
          Lerp(a.leftArm, b.leftArm, t),
          Lerp(a.leftOut, b.leftOut, t),
          Lerp(a.headYaw, b.headYaw, t),
          Lerp(a.step, b.step, t)};
}

// Rest, full wind-up, just released, end of the follow-through. The arm
// angles run on past -180 rather than back through 0, so the arm comes over
// the top and the hand stays high through the release (where the weapon
// leaves it) instead of swinging down past the hip.
ThrowKey ThrowAt(const ThrowKey keys[4], float t, float release, float snap, float pause) {
  if (t < release) return Mix(keys[0], keys[1], Smooth(t / (kWindUpShare * release)));
  if (t < release + snap) return Mix(keys[1], keys[2], EaseOut((t - release) / snap));
  return Mix(keys[2], keys[3], Smooth((t - release - snap) / (pause - snap)));
}

void PoseThrow(const FigureSkeleton& s, const ThrowKey& k, FigurePose& p) {
  const float r = s.rightSide();
  p[B::Hips].rotation = p[B::Hips].rotation * Yaw(k.hipsYaw * r);
  // Turning the chest takes the right shoulder back (positive) or through (negative).
  p[B::Chest].rotation = Yaw(k.chestYaw * r) * Pitch(k.chestPitch);
  p[B::Head].rotation = Yaw(k.headYaw * r);
  Arm(s, p, true, k.arm, k.out, k.bend);
  Arm(s, p, false, k.leftArm, k.leftOut, 15);
}

}  // namespace

void FigurePoses::Throw(const FigureSkeleton& s, float t, FigurePose& p) {
  p.Clear();
  static constexpr ThrowKey keys[4] = {
      {0, 5, 10, 0, 0, 0, 0, 5, 0, 0},
      {-150, 15, 45, 35, -8, 10, 70, 10, -30, 0},
      {-260, 5, 5, -25, 14, -12, -25, 8, 20, 0.25f},
      {-305, 5, 10, -10, 6, -5, 0, 6, 8, 0.25f},
  };
  const ThrowKey k = ThrowAt(keys, t, kThrowRelease, kThrowSnap, kThrowPause);
  PoseThrow(s, k, p);
  Plant(s, p, B::LFoot, Vector3(0, 0, k.step * s.unit()));
  Plant(s, p, B::RFoot);
}

void FigurePoses::StrongThrow(const FigureSkeleton& s, float t, FigurePose& p) {
  p.Clear();
  static constexpr ThrowKey keys[4] = {
      {0, 5, 10, 0, 0, 0, 0, 5, 0, 0},
      {-165, 35, 60, 20, -12, 0, 20, 70, -20, 0},
      {-250, 5, 5, -35, 22, -10, -30, 10, 25, 0.35f},
      {-310, 5, 10, -12, 8, -4, 0, 6, 8, 0.35f},
  };
  const float u = s.unit(), r = s.rightSide();
  const ThrowKey k = ThrowAt(keys, t, kStrongRelease, kStrongSnap, kStrongPause);
  if (t < kStrongRelease) {
    // A full turn in the air, landing square to the front with the arm cocked.
    const float x = Clamp01(t / (kWindUpShare * kStrongRelease));
    p[B::Hips].rotation = Yaw(360.0f * Smooth(x) * r);
    p[B::Hips].offset = Vector3(0, 0.55f * u * std::sin(kPi * x), 0);
    PoseThrow(s, k, p);
    // Feet tucked under the body in the air.
    p[B::LFoot].offset = Vector3(0, 0.12f * u * std::sin(kPi * x), 0);
    p[B::RFoot].offset = Vector3(0, 0.2f * u * std::sin(kPi * x), 0);
    return;
  }
  const float land = Clamp01((t - kStrongRelease) / kStrongPause);
  p[B::Hips].offset = Vector3(0, -0.14f * u * std::sin(kPi * std::sqrt(land)), 0);
  PoseThrow(s, k, p);
  Plant(s, p, B::LFoot, Vector3(0, 0, k.step * u));
  Plant(s, p, B::RFoot);
}

void FigurePoses::Dance(const FigureSkeleton& s, float t, FigurePose& p) {
  p.Clear();
  const float u = s.unit(), r = s.rightSide();
  const float sway = Wave(t, 1.0f), beat = std::cos(kTau * t / 0.5f);
  p[B::Hips].offset = Vector3(0.22f * u * sway * r, -0.08f * u * (0.5f + 0.5f * beat), 0);
  p[B::Hips].rotation = Roll(-7 * sway * r) * Yaw(10 * Wave(t, 2.0f) * r);
  p[B::Chest].rotation = Roll(10 * sway * r) * Pitch(4 + 3 * beat);
  p[B::Head].rotation = Pitch(8 * beat) * Roll(-6 * sway * r);
  // Disco point: one arm up pumping on the beat, the other hand on the hip,
  // changing sides every second.
  const float side = std::clamp(1.6f * std::sin(kPi * t), -1.0f, 1.0f);
  const float rightUp = 0.5f + 0.5f * side, leftUp = 1.0f - rightUp;
  const float pump = 15 * Wave(t, 0.5f);
  Arm(s, p, true, Lerp(10, 25, rightUp), Lerp(35, 140 + pump, rightUp), Lerp(80, 10, rightUp));
  Arm(s, p, false, Lerp(10, 25, leftUp), Lerp(35, 140 + pump, leftUp), Lerp(80, 10, leftUp));
  Plant(s, p, B::LFoot, Vector3(0.1f * u * sway * r, 0.15f * u * std::max(0.0f, sway), 0));
  Plant(s, p, B::RFoot, Vector3(0.1f * u * sway * r, 0.15f * u * std::max(0.0f, -sway), 0));
}

void FigurePoses::Win(const FigureSkeleton& s, float t, FigurePose& p) {
  p.Clear();
  const float u = s.unit();
  constexpr float kHop = 0.55f;
  p[B::Hips].offset = Vector3(0, 0.4f * u * Hop(t, kHop), 0);
  p[B::Chest].rotation = Pitch(-6);
  p[B::Head].rotation = Pitch(-12 + 4 * Wave(t, kHop));
  const float wave = 12 * Wave(t, kHop * 0.5f);
  Arm(s, p, true, 15, 150 + wave, 15);
  Arm(s, p, false, 15, 150 - wave, 15);
  // The feet leave the ground with the body, tucked a little.
  p[B::LFoot].offset = Vector3(0, 0.08f * u * Hop(t, kHop), 0);
  p[B::RFoot].offset = Vector3(0, 0.08f * u * Hop(t, kHop), 0);
}

void FigurePoses::Dead(const FigureSkeleton& s, float t, int fallSide, FigurePose& p) {
  p.Clear();
  // Down like a dropped toy: faster and faster, one small bounce, then still.
  const float fall = EaseIn(t / kFallTime);
  const float bounce = t > kFallTime ? 7 * std::sin(kPi * Clamp01((t - kFallTime) / 0.18f)) : 0.0f;
  Fall(s, p, 88 * fall - bounce, fallSide);
  p[B::Head].rotation = Pitch(-10 * fall);
  // Flung out when falling back; falling sideways, the arm underneath
  // reaches ahead along the ground instead of going through it.
  const bool rightUnder = fallSide > 0, leftUnder = fallSide < 0;
  Arm(s, p, true, (rightUnder ? 80 : 10) * fall, (rightUnder ? -10 : 20 + 50) * fall, 20);
  Arm(s, p, false, (leftUnder ? 80 : 10) * fall, (leftUnder ? -10 : 20 + 50) * fall, 20);
  // The feet go down with the body but end on the ground, not in the air.
  for (B foot : {B::LFoot, B::RFoot}) {
    if (!s.Has(foot)) continue;
    Quaternion turn;
    Vector3 at;
    s.Solve(p, foot, turn, at);
    const Vector3 rest = s.RestPosition(foot);
    at.y = Lerp(at.y, rest.y + 0.05f * s.unit(), fall);
    s.PlaceInRootSpace(p, foot, at - rest, turn);
  }
}

void FigurePoses::ZombieIdle(const FigureSkeleton& s, float t, FigurePose& p) {
  ZombieShamble(s, t, {2.4f, 0, 0, 0, 0.02f, 4}, p);
}

void FigurePoses::ZombieWalk(const FigureSkeleton& s, float t, FigurePose& p) {
  ZombieShamble(s, t, {1.6f, 0.28f, 0.12f, 4, 0.05f, 6}, p);
}

void FigurePoses::ZombieRun(const FigureSkeleton& s, float t, FigurePose& p) {
  ZombieShamble(s, t, {0.7f, 0.5f, 0.3f, 14, 0.12f, 18}, p);
}

void FigurePoses::ZombieWin(const FigureSkeleton& s, float t, FigurePose& p) {
  p.Clear();
  const float u = s.unit();
  constexpr float kBeat = 0.4f;
  const float pump = 20 * Wave(t, kBeat);
  p[B::Hips].offset = Vector3(0, 0.25f * u * Hop(t, kBeat), 0);
  p[B::Hips].rotation = Roll(5 * Wave(t, kBeat * 2));
  p[B::Chest].rotation = Pitch(-8);
  p[B::Head].rotation = Roll(10 * Wave(t, kBeat * 2)) * Pitch(-10);
  // From reaching ahead to straight up, shaken in turn.
  Arm(s, p, false, 90 + pump, 15, 0);
  Arm(s, p, true, 90 - pump, 15, 0);
  p[B::LFoot].offset = Vector3(0, 0.06f * u * Hop(t, kBeat), 0);
  p[B::RFoot].offset = Vector3(0, 0.06f * u * Hop(t, kBeat), 0);
}

void FigurePoses::TipOver(const FigureSkeleton& s, const Vector3& axis, float angle, float halfThickness,
                          FigurePose& p) {
  const Quaternion turn = glm::angleAxis(glm::radians(angle), axis);
  const Vector3 hips = s.RestPosition(B::Hips);
  const Vector3 pivot(hips.x, 0.0f, hips.z);
  const Vector3 fallen =
      pivot + turn * (hips - pivot) + Vector3(0, halfThickness * std::sin(glm::radians(std::abs(angle))), 0);
  p[B::Hips].rotation = turn;
  p[B::Hips].offset = fallen - hips;
}
