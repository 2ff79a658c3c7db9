#pragma once

#include "engine/physics/Collider.h"

// A circle on the ground; its radius grows with the larger of the x and z scale.
class CircleCollider : public Collider {
 public:
  CircleCollider() = default;
  explicit CircleCollider(float r) : radius(r) {}

  float radius = 0.5f;

  Footprint WorldFootprint() const override;
  Vector3 FootprintSize() const override { return Vector3(radius, 0, 0); }
};
