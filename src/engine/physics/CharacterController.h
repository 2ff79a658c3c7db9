#pragma once

#include "engine/physics/Collider.h"

// The user's character mover: Move slides a circle of `radius` along solid
// scenery (static colliders and Kinematic bodies that are not triggers) and
// never lets it through, however long the step. Other characters and
// Dynamic bodies do not block it. The height of the Transform is kept.
//
// It is also a collider that triggers see (tagged by its object), so pickups
// and projectiles find the character; disabling it hides the character from
// them but Move still works. It never counts as a trigger itself.
class CharacterController : public Collider {
 public:
  CharacterController() = default;
  explicit CharacterController(float r) : radius_(r) {}

  float radius() const { return radius_; }
  void SetRadius(float r) {
    radius_ = r;
    Reshaped();
  }

  // Returns the ground motion actually made.
  Vector3 Move(const Vector3& delta);

  Footprint WorldFootprint() const override;

 private:
  float radius_ = 0.5f;
};
