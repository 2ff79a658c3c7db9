/*
 * Turns a surface component into the two things a mesh build reads from it: a level ground
 * rectangle and the agent settings.
 */
#include "engine/nav/NavMeshSurface.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace {

float Yaw(const Transform& t) {
  Vector3 f = t.forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

NavGroundRect NavMeshSurface::WorldRect() const {
  const Transform& t = transform();
  const Vector3 scale = glm::abs(t.lossyScale());
  // size.y is the depth, so it takes the z scale: size (10, 4) under scale (2, 1, 3) gives 20 by
  // 12.
  return NavGroundRect{t.position(), Vector2(size.x * scale.x, size.y * scale.z), Yaw(t)};
}

NavAgentSettings NavMeshSurface::Settings() const {
  NavAgentSettings s;
  s.radius = agentRadius;
  s.height = agentHeight;
  s.maxClimb = maxClimb;
  s.maxSlope = maxSlope;
  s.cellSize = cellSize;
  s.cellHeight = cellHeight;
  return s;
}
