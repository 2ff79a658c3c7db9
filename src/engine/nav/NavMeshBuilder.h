#pragma once

#include <memory>
#include <string>

#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMeshData.h"

// Builds a navigation mesh from plain data: one tile over the grounds, with
// every obstacle cut out and the agent radius kept clear of all edges. Fast
// enough for a scene load (a few tens of milliseconds for a 100 x 100 map).
class NavMeshBuilder {
 public:
  // Null (and the reason in *error, also logged) when the input is unusable or
  // nothing walkable is left.
  static std::unique_ptr<NavMeshData> Build(const NavBuildInput& input, std::string* error = nullptr);
};
