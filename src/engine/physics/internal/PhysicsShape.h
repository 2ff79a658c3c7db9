#pragma once

#include <box2d/b2_fixture.h>
#include <box2d/b2_math.h>

#include <cstdint>
#include <vector>

#include "engine/core/TransformWatcher.h"
#include "engine/physics/Collider.h"

struct PhysicsBody;

// One fixture and the trigger partners it has told about. Only the physics
// world's own files see this. A collider on another Transform than its
// body's owner (a child) is watched here, and its changes mark the body.
struct PhysicsShape final : TransformWatcher {
  Collider* collider = nullptr;
  PhysicsBody* body = nullptr;
  b2Fixture* fixture = nullptr;
  Collider::Footprint local;  // relative to the body, as Box2D has it
  bool trigger = false;
  bool controller = false;
  int layer = 0;
  std::vector<Collider*> touching;  // both sides list each other
  // What `local` was last worked out from: the body's pose and
  // Transform::ChangeCount() at the time. A change of the collider's own
  // size fields since then sets stale.
  bool stale = false;
  b2Vec2 bodyPosition{0, 0};
  float bodyAngle = 0;
  uint64_t seen = 0;

  void TransformChanged() override;
};

// Every fixture carries its shape record.
inline PhysicsShape* ShapeOf(b2Fixture* f) { return reinterpret_cast<PhysicsShape*>(f->GetUserData().pointer); }
