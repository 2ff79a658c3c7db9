#pragma once

#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

// Casts rays through a physics world. Colliders are upright prisms, so the
// ray is cast along its shadow on the ground and the hit takes its height
// from the ray itself.
class PhysicsRaycaster {
 public:
  explicit PhysicsRaycaster(PhysicsWorld::Impl& world) : world_(world) {}

  // Hits nearest first: only the nearest one unless all.
  std::vector<RaycastHit> Cast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                               bool hitTriggers, bool all) const;

 private:
  PhysicsWorld::Impl& world_;
};
