#pragma once

#include "engine/core/MathTypes.h"

class Collider;

// What a ray struck: the collider, where, how far along the ray and the
// surface's outward normal (always flat: the world has no heights for physics).
struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0, 0, 0};
  float distance = 0;
  Vector3 normal{0, 0, 0};
};
