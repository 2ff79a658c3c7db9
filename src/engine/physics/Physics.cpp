/*
 * Forwards each static call to the world that PhysicsWorld::Current() returns at that moment, so
 * no state is kept here and a call needs a running engine. Arguments pass through unchecked: the
 * world rejects bad layers, and the raycaster rejects unusable rays.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit, bool hitTriggers) {
  return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, bool hitTriggers) {
  return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  PhysicsWorld::Current().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Current().GetIgnoreLayerCollision(a, b); }
