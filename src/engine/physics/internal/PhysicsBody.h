#pragma once

#include <box2d/b2_math.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/internal/PhysicsShape.h"

class b2Body;
class Component;
class Rigidbody;

// One Box2D body: a Rigidbody's, a CharacterController's, or the still body
// of a collider that rides on neither. Only the physics world's own files
// see this.
struct PhysicsBody {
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
};
