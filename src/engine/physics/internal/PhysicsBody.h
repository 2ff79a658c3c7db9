#pragma once

#include <box2d/b2_math.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/TransformWatcher.h"
#include "engine/physics/internal/PhysicsShape.h"

class b2Body;
class Component;
class Rigidbody;

// One Box2D body: a Rigidbody's, a CharacterController's, or the still body
// of a collider that rides on neither. Only the physics world's own files
// see this. It watches its owner's Transform; anything else it is made from
// (a rider's Transform, a trigger flag, a layer, a size, the velocity) marks
// it changed too, and a step syncs only the bodies marked since the last.
struct PhysicsBody final : TransformWatcher {
  enum class Kind { Static, Dynamic, Kinematic, Controller };
  b2Body* body = nullptr;
  Kind kind = Kind::Static;
  Component* owner = nullptr;
  Rigidbody* rigidbody = nullptr;
  std::vector<std::unique_ptr<PhysicsShape>> shapes;
  // The owner's Transform as the world last saw it; a difference means someone moved it.
  b2Vec2 syncedPosition{0, 0};
  float syncedAngle = 0;
  // Transform::ChangeCount() when the owner's pose was last compared.
  uint64_t seen = 0;
  // When it was made: bodies sync in this order, the order of the world's
  // list, since Box2D pairs moved bodies in the order they move.
  uint64_t order = 0;
  bool changed = false;
  std::vector<PhysicsBody*>* changedList = nullptr;  // the world's, marked since the last sync

  void MarkChanged() {
    if (changed) return;
    changed = true;
    changedList->push_back(this);
  }
  void TransformChanged() override { MarkChanged(); }
};

inline void PhysicsShape::TransformChanged() { body->MarkChanged(); }
