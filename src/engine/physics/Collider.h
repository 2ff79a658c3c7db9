#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class Rigidbody;
struct PhysicsShape;

// A shape on the ground plane that touches other colliders. It rides on the
// nearest Rigidbody (or CharacterController) of its object or its parents;
// without one it stands still as part of the scenery, though moving its
// Transform moves it too.
//
// A trigger reports OnTriggerEnter / OnTriggerExit to the components of both
// objects and blocks nothing. A trigger only notices colliders that can move
// (a Rigidbody that is not Static, or a CharacterController) and that are not
// on a layer it ignores; two pieces of scenery never notice each other.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool value);

  // Offset in the object's own space. Set through SetCenter, so the world
  // knows to work the footprint out again.
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& c);

  // The Rigidbody this collider rides on, if any.
  Rigidbody* attachedRigidbody() const;

  // The collider's outline on the ground, in world space. Box2D sees world x as
  // its x and world z as its y; angle is the yaw in radians in that plane.
  struct Footprint {
    bool isBox = false;
    Vector2 center{0, 0};
    float radius = 0;
    Vector2 halfSize{0, 0};
    float angle = 0;
  };
  virtual Footprint WorldFootprint() const = 0;
  // The Transform's yaw in that plane.
  static float GroundAngle(const Transform& t);

  void OnEnable() final;
  void OnDisable() final;
  void OnLayerChanged() final;

 protected:
  // The size fields changed: the footprint is worked out again at the next step.
  void Reshaped();
  // Its body is looked at again at the next step.
  void Changed();
  // Once per collider, so a bad size in a loop does not flood the log.
  float CheckedLength(float value, const char* what) const;
  // A circle of `radius` around `center`, scaled by the larger ground scale.
  Footprint CircleFootprint(float radius) const;

 private:
  friend class PhysicsWorld;
  Vector3 center_{0, 0, 0};
  bool isTrigger_ = false;
  PhysicsShape* shape_ = nullptr;
  uint32_t generation_ = 0;
  mutable bool warned_ = false;
};
