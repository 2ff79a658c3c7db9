#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/nav/NavBuildInput.h"

// A solid box cut out of the navigation mesh (a building, a wall, a fence):
// `center` and `size` in the object's own space, turned by the Transform's
// yaw and scaled by its scale. Static: read once when the mesh is built.
// A box whose top is within the step height of the ground is walked over.
class NavMeshObstacle : public Component {
 public:
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};

  NavObstacleBox WorldBox() const;
};
