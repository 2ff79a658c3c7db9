#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/MathTypes.h"

// Small helpers the pose tables share. Turns are in degrees about the
// figure's own axes: Pitch tips the top forward (+z) and swings a hanging
// limb back, Yaw turns +z towards +x, Roll tips the top towards -x.
namespace PoseMath {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTau = 2.0f * kPi;

inline Quaternion Pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), Vector3(1, 0, 0)); }
inline Quaternion Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), Vector3(0, 1, 0)); }
inline Quaternion Roll(float degrees) { return glm::angleAxis(glm::radians(degrees), Vector3(0, 0, 1)); }

inline float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
inline float Smooth(float x) {
  x = Clamp01(x);
  return x * x * (3.0f - 2.0f * x);
}
inline float EaseOut(float x) {
  x = 1.0f - Clamp01(x);
  return 1.0f - x * x;
}
inline float EaseIn(float x) {
  x = Clamp01(x);
  return x * x;
}
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// sin of a cycle `period` seconds long at time t.
inline float Wave(float t, float period, float phase = 0.0f) { return std::sin(kTau * t / period + phase); }
// 0..1 arc of a hop `period` seconds long (0 on the ground).
inline float Hop(float t, float period) {
  float x = t / period - std::floor(t / period);
  return 4.0f * x * (1.0f - x);
}

// A hanging limb swung forward (negative: back and up) and raised out to
// its side; `side` is the sign of the limb's x.
inline Quaternion LimbTurn(float forward, float outward, float side) { return Roll(outward * side) * Pitch(-forward); }

}  // namespace PoseMath
