/*
 * Turns an obstacle's Transform, centre and size into an upright world box, keeping only the yaw
 * of the object's rotation.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <cmath>

#include "engine/core/Transform.h"

NavObstacleBox NavMeshObstacle::WorldBox() const {
  const Transform& t = transform();
  const Vector3 scale = glm::abs(t.lossyScale());
  const Vector3 f = t.forward();
  const float yaw = glm::degrees(std::atan2(f.x, f.z));
  const Quaternion turn = Quat::AngleAxis(yaw, Vector3(0, 1, 0));
  return NavObstacleBox{t.position() + turn * (center * scale), size * scale, yaw};
}
