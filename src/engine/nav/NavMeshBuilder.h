#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
  // Build in two halves: the packed Detour tile (empty on failure), which can
  // be kept on disk, and the mesh made from such a tile (null when Detour
  // refuses it). The same tile always makes the same mesh.
  static std::vector<uint8_t> Pack(const NavBuildInput& input, std::string* error = nullptr);
  static std::unique_ptr<NavMeshData> Load(const NavAgentSettings& agent, const std::vector<uint8_t>& tile,
                                           std::string* error = nullptr);
  // Changes whenever Pack's output would change for the same input (its
  // settings, its steps, the Detour tile format), so kept tiles can be told apart.
  static uint32_t Version();
};
