#pragma once

// Inside the navigation folder only: the Detour objects behind NavMeshData.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/NavMeshData.h"

struct NavMeshData::Impl {
  ~Impl();
  // Nearest polygon within a box of these half sizes; 0 when none.
  dtPolyRef Nearest(const Vector3& p, const Vector3& halfExtents, Vector3& onMesh) const;

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  NavAgentSettings agent;
  int polygons = 0;
};

// Polygon flags the build gives and the queries ask for.
inline constexpr unsigned short kNavWalkableFlag = 1;
