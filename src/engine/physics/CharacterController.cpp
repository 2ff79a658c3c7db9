/*
 * Leaves the sliding to the current PhysicsWorld and gets its outline from the shared
 * CircleFootprint.
 */
#include "engine/physics/CharacterController.h"

#include "engine/physics/PhysicsWorld.h"

Vector3 CharacterController::Move(const Vector3& delta) { return PhysicsWorld::Current().MoveCharacter(*this, delta); }

Collider::Footprint CharacterController::WorldFootprint() const { return CircleFootprint(radius_); }
