/*
 * Builds, converts and compares rotations on top of glm, taking and returning degrees while glm
 * works in radians. Euler and ToEuler share one turn order, so a change to either must be matched
 * in the other.
 */
#include "engine/core/MathTypes.h"

#include <algorithm>
#include <cmath>

namespace {
// Degrees per radian: multiply to get degrees, divide to get radians.
constexpr float kDeg = 180.0f / 3.14159265358979323846f;

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which must become 0. Ordinary input
  // such as -90 gives 270.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace

namespace Quat {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees / kDeg, glm::normalize(axis));
}

Quaternion Euler(const Vector3& d) {
  return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Vector3 ToEuler(const Quaternion& q) {
  // m[col][row]; the rotation is Ry * Rx * Rz.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Rounding can push the value just past 1, where asin returns NaN.
  float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x at 90 degrees up or down, y and z turn about the same line. Only their combination is
    // known, so y takes it all.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kDeg), Wrap360(y * kDeg), Wrap360(z * kDeg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  float len = glm::length(forward);
  // A forward with no length has no direction, so the result is the identity.
  if (len < 1e-6f) return Quaternion(1, 0, 0, 0);
  Vector3 z = forward / len;
  Vector3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) {
    // Looking straight along up: any right-hand side will do, keep it stable.
    x = glm::cross(std::abs(z.z) < 0.9f ? Vector3(0, 0, 1) : Vector3(1, 0, 0), z);
  }
  x = glm::normalize(x);
  Vector3 y = glm::cross(z, x);
  glm::mat3 m(x, y, z);
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // The absolute value is needed because q and -q are the same rotation.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return 2.0f * std::acos(d) * kDeg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= 0.0f) return to;
  // A 90 degree gap with maxDegrees 30 moves a third of the way; a larger limit stops at the
  // target.
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace Quat

Color ColorFromRgb(uint32_t rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xffu) / 255.0f, static_cast<float>((rgb >> 8) & 0xffu) / 255.0f,
          static_cast<float>(rgb & 0xffu) / 255.0f, alpha};
}
