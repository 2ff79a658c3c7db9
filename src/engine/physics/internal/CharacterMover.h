#pragma once

// Private to engine/physics, like the Box2D types it uses.

#include <box2d/b2_math.h>

#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/physics/PhysicsWorld.h"

class CharacterController;
class Transform;
struct PhysicsBody;
struct PhysicsShape;

// Slides a character's circle along the solid scenery of a physics world in
// steps short enough that it never passes through a wall.
class CharacterMover {
 public:
  explicit CharacterMover(PhysicsWorld::Impl& world) : world_(world) {}

  // Moves the controller's Transform; returns the ground motion made.
  Vector3 Move(CharacterController& cc, const Vector3& delta);

 private:
  // Solid scenery that stops a character (never its own colliders).
  bool Blocks(const PhysicsShape& s, const Transform& self, const PhysicsBody* own, int layer) const;
  // Fills `out` with the shapes near the box from lo to hi that stop this character.
  void Blockers(b2Vec2 lo, b2Vec2 hi, const Transform& self, const PhysicsBody* own, int layer,
                std::vector<PhysicsShape*>& out) const;

  PhysicsWorld::Impl& world_;
};
