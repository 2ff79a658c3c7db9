#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/nav/NavBuildInput.h"

// Walkable ground for the navigation mesh: a flat rectangle of `size` (x, z)
// centred on the Transform, at its height, turned by its yaw and scaled by its
// scale. The first surface of a scene gives the agent settings of the build.
// Read once when the scene's mesh is built; later changes need NavMesh::Build.
class NavMeshSurface : public Component {
 public:
  Vector2 size{0, 0};
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float maxClimb = 0.4f;
  float maxSlope = 45.0f;
  float cellSize = 0.25f;
  float cellHeight = 0.1f;

  NavGroundRect WorldRect() const;
  NavAgentSettings Settings() const;
};
