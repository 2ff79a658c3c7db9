#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

struct PhysicsBody;

// Makes an object and its colliders move with physics. It never turns
// (rotation is the Transform's business) and there is no gravity.
//
// Dynamic: moved by its velocity and pushed out of solid colliders.
// Kinematic: moved by its velocity only; passes through solid colliders and
//   pushes nothing, but is seen by triggers, scenery triggers included.
// Static: stays where its Transform puts it.
//
// The Transform stays the truth: moving it (a script, a nav agent, a
// teleport) moves the body before the next step, and after each step the
// body's ground position is written back. The y of the velocity moves the
// height of the Transform directly; the physics never sees heights.
class Rigidbody : public Component {
 public:
  enum class BodyType { Dynamic, Kinematic, Static };

  Rigidbody() = default;
  explicit Rigidbody(BodyType type) : bodyType_(type) {}
  ~Rigidbody() override;

  BodyType bodyType() const { return bodyType_; }
  void SetBodyType(BodyType type);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  BodyType bodyType_ = BodyType::Dynamic;
  Vector3 velocity_{0, 0, 0};
  PhysicsBody* body_ = nullptr;
};
