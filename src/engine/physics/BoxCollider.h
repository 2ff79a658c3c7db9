#pragma once

#include "engine/physics/Collider.h"

// A rectangle on the ground, size.x by size.z (size.y is only for the eye),
// scaled and turned with the object's yaw.
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vector3& s) : size_(s) {}

  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& s) {
    size_ = s;
    Reshaped();
  }

  Footprint WorldFootprint() const override;

 private:
  Vector3 size_{1, 1, 1};
};
