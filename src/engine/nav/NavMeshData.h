#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMeshPathStatus.h"

// A built navigation mesh and the queries it answers. Made by NavMeshBuilder;
// the Navigation module holds the one of the loaded scene. Queries are not
// thread safe (they share one search buffer).
class NavMeshData {
 public:
  struct Impl;
  explicit NavMeshData(std::unique_ptr<Impl> impl);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  const NavAgentSettings& agent() const;
  int polygonCount() const;
  // The mesh's tile as Detour holds it: two meshes with the same bytes (and
  // agent) answer every query the same.
  std::vector<uint8_t> TileBytes() const;

  // The mesh point nearest to p within maxDistance (a sphere).
  bool SamplePosition(const Vector3& p, float maxDistance, Vector3& nearest) const;
  // True when p stands on a polygon of the mesh: the mesh is within
  // `tolerance` of it across the ground (and within the agent's height up or
  // down). A point in a pocket the build dropped stands on none, however near
  // the mesh outside is.
  bool StandsOnMesh(const Vector3& p, float tolerance) const;
  // Corners of the shortest path, start and end included. Both ends are first
  // moved onto the mesh when they are within endSnapDistance() of it; a target
  // further off, or cut off from the start, gives a Partial path that ends at
  // the reachable point nearest to it.
  NavMeshPathStatus CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const;
  // Walks the mesh in a straight line from `from` towards `to`. True when an
  // edge of the mesh stops it; `hit` is where (or `to` on the mesh when free).
  bool Raycast(const Vector3& from, const Vector3& to, Vector3& hit) const;
  // How far off the mesh a path end may be and still count as on it.
  float endSnapDistance() const;

  Impl& impl() { return *impl_; }
  const Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};
