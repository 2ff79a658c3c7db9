#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/RaycastHit.h"

class CharacterController;
class Collider;
class Component;
class Rigidbody;

// The Box2D world of the running engine: one for every loaded scene, so
// objects kept across loads go on touching the new scene's objects. Each
// fixed step syncs moved Transforms into the world, steps it, writes the
// bodies back and then tells the components about trigger contacts.
//
// Trigger reports: one OnTriggerEnter per begin and one OnTriggerExit per end,
// to the components of both objects (and of the Rigidbody's object when the
// collider sits on a child), enabled components only. A collider that goes
// away (disabled, its object deactivated or destroyed) ends its contacts: the
// objects it leaves hear OnTriggerExit at once, so nothing is left waiting
// for an exit that never comes; the object going away hears nothing more,
// and neither do objects of a scene being unloaded.
class PhysicsWorld : public EngineModule {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The running engine's world, made on first use.
  static PhysicsWorld& Current();

  void FixedStep(float fixedDeltaTime) override;
  void SceneUnloading(Scene& scene) override;
  void SceneLoaded(Scene& scene) override;

  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, RaycastHit& hit,
               bool hitTriggers) const;
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                                     bool hitTriggers) const;
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;

  int bodyCount() const;
  int colliderCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;
  // The folder's own helpers that work on the Impl (PhysicsWorldImpl.h).
  friend class CharacterMover;
  friend class PhysicsRaycaster;
  struct Impl;

  void ColliderEnabled(Collider& c);
  void ColliderDisabled(Collider& c);
  void ColliderDestroyed(Collider& c);  // no reports: for destructors
  void RigidbodyEnabled(Rigidbody& rb);
  void RigidbodyDisabled(Rigidbody& rb);
  void RigidbodyChanged(Rigidbody& rb);
  void RigidbodyDestroyed(Rigidbody& rb);
  Vector3 MoveCharacter(CharacterController& cc, const Vector3& delta);

  std::unique_ptr<Impl> impl_;
};
