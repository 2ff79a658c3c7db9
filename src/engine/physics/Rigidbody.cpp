/*
 * Keeps a Rigidbody's own settings and reports enabling, disabling and type changes to the physics
 * world, which makes and drops the body; a new velocity only marks the body for the next sync.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/PhysicsBody.h"

Rigidbody::~Rigidbody() {
  if (body_ && Engine::HasCurrent()) {
    // Looks the world up rather than calling Current(), which would make one.
    if (auto* world = Engine::Current().FindModule<PhysicsWorld>()) world->RigidbodyDestroyed(*this);
  }
}

void Rigidbody::SetBodyType(BodyType type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (type == BodyType::Static) velocity_ = Vector3(0);
  if (body_) PhysicsWorld::Current().RigidbodyChanged(*this);
}

Vector3 Rigidbody::velocity() const { return velocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
  if (bodyType_ == BodyType::Static) return;
  velocity_ = v;
  if (body_) body_->MarkChanged();
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().RigidbodyEnabled(*this); }

void Rigidbody::OnDisable() { PhysicsWorld::Current().RigidbodyDisabled(*this); }
