#pragma once

#include "engine/physics/Collider.h"

// A rectangle on the ground, size.x by size.z (size.y is only for the eye),
// scaled and turned with the object's yaw.
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vector3& s) : size(s) {}

  Vector3 size{1, 1, 1};

  Footprint WorldFootprint() const override;
  Vector3 FootprintSize() const override { return size; }
};
