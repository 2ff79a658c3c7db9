#pragma once

#include "engine/physics/Collider.h"

// A circle on the ground; its radius grows with the larger of the x and z scale.
class CircleCollider : public Collider {
 public:
  CircleCollider() = default;
  explicit CircleCollider(float r) : radius_(r) {}

  float radius() const { return radius_; }
  void SetRadius(float r) {
    radius_ = r;
    Reshaped();
  }

  Footprint WorldFootprint() const override;

 private:
  float radius_ = 0.5f;
};
