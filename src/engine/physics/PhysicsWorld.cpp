#include "engine/physics/PhysicsWorld.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/CharacterMover.h"
#include "engine/physics/internal/PhysicsRaycaster.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Components outliving the world (never in a running engine) must not point into it.
  for (auto& b : impl_->bodies) {
    for (auto& s : b->shapes) s->collider->shape_ = nullptr;
    if (b->rigidbody) b->rigidbody->body_ = nullptr;
  }
}

PhysicsWorld& PhysicsWorld::Current() { return Engine::Current().Module<PhysicsWorld>(); }

void PhysicsWorld::SceneUnloading(Scene& scene) { impl_->unloading = &scene; }

void PhysicsWorld::SceneLoaded(Scene&) { impl_->unloading = nullptr; }

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
  Impl& m = *impl_;
  m.unloading = nullptr;
  m.SyncAllIn();
  m.world.Step(fixedDeltaTime, 8, 3);
  // Box2D updates contacts before it moves the bodies, so a body moved by its
  // velocity would hear of a touch a step late, already a step further on (a
  // fast weapon deep in a wall). A zero step only updates the contacts, at
  // the positions just reached.
  m.world.Step(0.0f, 8, 3);
  m.SyncAllOut(fixedDeltaTime);
  m.Dispatch();
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           RaycastHit& hit, bool hitTriggers) const {
  auto hits = PhysicsRaycaster(*impl_).Cast(origin, direction, maxDistance, layerMask, hitTriggers, false);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask, bool hitTriggers) const {
  return PhysicsRaycaster(*impl_).Cast(origin, direction, maxDistance, layerMask, hitTriggers, true);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("IgnoreLayerCollision: layers are 0..31, got " + std::to_string(a) + " and " + std::to_string(b));
    return;
  }
  Impl& m = *impl_;
  if (m.LayersTouch(a, b) == !ignore) return;
  if (ignore) {
    m.layerMasks[a] &= ~(1u << b);
    m.layerMasks[b] &= ~(1u << a);
  } else {
    m.layerMasks[a] |= 1u << b;
    m.layerMasks[b] |= 1u << a;
  }
  // Contacts of newly ignored pairs end (with an exit) in the next step.
  for (auto& body : m.bodies) {
    for (auto& s : body->shapes) s->fixture->Refilter();
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !impl_->LayersTouch(a, b);
}

int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::colliderCount() const { return impl_->shapeCount; }

void PhysicsWorld::ColliderEnabled(Collider& c) {
  Impl::Batch batch(*impl_);
  impl_->AddCollider(c);
}

void PhysicsWorld::ColliderDisabled(Collider& c) {
  Impl& m = *impl_;
  Impl::Batch batch(m);
  if (c.shape_) m.RemoveShape(*c.shape_, true);
  // A character controller carries the colliders of its object too.
  if (auto it = m.owned.find(&c); it != m.owned.end()) m.RetireBody(*it->second);
}

void PhysicsWorld::ColliderDestroyed(Collider& c) {
  Impl& m = *impl_;
  if (c.shape_) m.RemoveShape(*c.shape_, false);
  if (auto it = m.owned.find(&c); it != m.owned.end()) m.DestroyBody(*it->second);
}

void PhysicsWorld::RigidbodyEnabled(Rigidbody& rb) {
  Impl& m = *impl_;
  Impl::Batch batch(m);
  if (!rb.isActiveAndEnabled() || rb.IsDestroying()) return;
  m.EnsureBody(rb);
  // Colliders below that settled elsewhere (on scenery or a farther body) move over.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
    if (!c->shape_ || c->shape_->body->owner == &rb) continue;
    if (m.FindOwner(*c) != &rb) continue;
    m.RemoveShape(*c->shape_, true);
    m.AddCollider(*c);
  }
}

void PhysicsWorld::RigidbodyDisabled(Rigidbody& rb) {
  Impl::Batch batch(*impl_);
  if (rb.body_) impl_->RetireBody(*rb.body_);
}

void PhysicsWorld::RigidbodyChanged(Rigidbody& rb) {
  Impl::Batch batch(*impl_);
  if (!rb.body_) return;
  impl_->RetireBody(*rb.body_);
  if (rb.isActiveAndEnabled() && !rb.IsDestroying()) RigidbodyEnabled(rb);
}

void PhysicsWorld::RigidbodyDestroyed(Rigidbody& rb) {
  if (!rb.body_) return;
  PhysicsBody& body = *rb.body_;
  while (!body.shapes.empty()) impl_->RemoveShape(*body.shapes.back(), false);
  impl_->DestroyBody(body);
}

Vector3 PhysicsWorld::MoveCharacter(CharacterController& cc, const Vector3& delta) {
  return CharacterMover(*impl_).Move(cc, delta);
}
