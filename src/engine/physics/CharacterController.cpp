#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

Vector3 CharacterController::Move(const Vector3& delta) { return PhysicsWorld::Current().MoveCharacter(*this, delta); }

Collider::Footprint CharacterController::WorldFootprint() const {
  const Transform& t = transform();
  Vector3 c = t.TransformPoint(center);
  Vector3 s = t.lossyScale();
  Footprint f;
  f.center = {c.x, c.z};
  f.radius = CheckedLength(radius * std::max(std::abs(s.x), std::abs(s.z)), "a radius of");
  return f;
}
