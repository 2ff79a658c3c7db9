#pragma once

#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/nav/NavMeshPathStatus.h"

class NavMeshData;

// Queries on the navigation mesh of the loaded scene (the running engine's
// Navigation module). The mesh is built when a scene loads, or on the first
// query when nothing built it yet; every query fails while there is none.
class NavMesh {
 public:
  static bool IsBuilt();
  // Builds the active scene's mesh again now, from its NavMeshSurface and
  // NavMeshObstacle components (for tests and tools). False when none came out.
  static bool Build();

  // The mesh point nearest to p within maxDistance.
  static bool SamplePosition(const Vector3& p, float maxDistance, Vector3& nearest);
  // True only for a complete path; a cut-off target still fills `corners`
  // with the path to the reachable point nearest to it.
  static bool CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners);
  static NavMeshPathStatus FindPath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners);
  // True when an edge of the mesh stops the straight walk from `from` to `to`; `hit` is where.
  static bool Raycast(const Vector3& from, const Vector3& to, Vector3& hit);

  // The mesh itself (null when none), for tools and statistics.
  static const NavMeshData* Current();
};
