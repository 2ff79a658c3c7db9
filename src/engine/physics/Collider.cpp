/*
 * Ties a collider to the physics world: enabling and disabling are reported to PhysicsWorld at
 * once, while edits in between only leave marks on the shape and its body, and do nothing while
 * there is no shape. The helpers at the end turn Transform and sizes into world outlines.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsBody.h"

Collider::~Collider() {
  if (shape_ && Engine::HasCurrent()) {
    if (auto* world = Engine::Current().FindModule<PhysicsWorld>()) world->ColliderDestroyed(*this);
  }
}

// Starts at the collider's own object and passes over inactive bodies, so an active one further up
// can still carry it.
Rigidbody* Collider::attachedRigidbody() const {
  for (Transform* t = &transform(); t; t = t->parent()) {
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  }
  return nullptr;
}

void Collider::SetCenter(const Vector3& c) {
  center_ = c;
  Reshaped();
}

void Collider::SetTrigger(bool value) {
  if (value == isTrigger_) return;
  isTrigger_ = value;
  Changed();
}

// A new size or centre also marks the shape stale; trigger and layer changes mark the body alone.
void Collider::Reshaped() {
  if (!shape_) return;
  shape_->stale = true;
  Changed();
}

void Collider::Changed() {
  if (shape_) shape_->body->MarkChanged();
}

void Collider::OnLayerChanged() { Changed(); }

void Collider::OnEnable() { PhysicsWorld::Current().ColliderEnabled(*this); }

void Collider::OnDisable() { PhysicsWorld::Current().ColliderDisabled(*this); }

float Collider::GroundAngle(const Transform& t) {
  // World +x turning towards +z is Box2D's +x turning towards +y.
  Vector3 r = t.rotation() * Vector3(1, 0, 0);
  // With +x pointing almost straight up or down, atan2 would turn rounding noise into a yaw.
  if (std::abs(r.x) + std::abs(r.z) < 1e-6f) return 0;
  return std::atan2(r.z, r.x);
}

Collider::Footprint Collider::CircleFootprint(float radius) const {
  const Transform& t = transform();
  Vector3 c = t.TransformPoint(center_);
  Vector3 s = t.lossyScale();
  Footprint f;
  f.center = {c.x, c.z};
  f.radius = CheckedLength(radius * std::max(std::abs(s.x), std::abs(s.z)), "a radius of");
  return f;
}

// A length of 0.001 quietly becomes 0.005; zero, negative, infinite or NaN lengths do too, but log
// an error the first time.
float Collider::CheckedLength(float value, const char* what) const {
  constexpr float kSmallest = 0.005f;  // Box2D wants some area
  if (std::isfinite(value) && value >= kSmallest) return value;
  if (std::isfinite(value) && value > 0) return kSmallest;
  if (!warned_) {
    warned_ = true;
    Log::Error("The collider of " + gameObject().name + " has " + what + " " + std::to_string(value) +
               "; it must be a positive number, so it acts as " + std::to_string(kSmallest));
  }
  return kSmallest;
}
