#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The game's maths types. The world is y up with forward along +z; a
// positive turn about y takes +z towards +x. Angles the game writes are in degrees.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;
using Color = glm::vec4;  // r, g, b, a in 0..1

// 0xRRGGBB, as art code writes its palettes.
Color ColorFromRgb(uint32_t rgb, float alpha = 1.0f);

namespace Quat {
// Rotation that turns z, then x, then y (degrees), the game's euler order.
Quaternion Euler(const Vector3& degrees);
Vector3 ToEuler(const Quaternion& q);  // each angle in [0, 360)
// Forward along `forward`, up as close to `up` as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
Quaternion AngleAxis(float degrees, const Vector3& axis);
float Angle(const Quaternion& a, const Quaternion& b);  // degrees
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
}  // namespace Quat
