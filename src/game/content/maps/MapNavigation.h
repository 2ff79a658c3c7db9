#pragma once

#include <memory>
#include <string>

#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshFileCache.h"
#include "game/content/maps/MapData.h"

// The walkable ground of a map as the navigation mesh sees it: the ground
// with the buildings and walls cut out. The scene builder gives its
// NavMeshSurface and NavMeshObstacle components the same boxes.
class MapNavigation {
 public:
  static constexpr float kAgentRadius = 0.5f;
  static constexpr float kAgentHeight = 2.0f;

  static NavBuildInput Input(const MapData& map);
  // Builds the mesh and checks that every node reaches every other (and, in
  // the tutorial, the gates from the user's start); returns the mesh. Throws
  // MapLoader::Error. Touches no engine state, so maps may be checked side by side.
  static std::shared_ptr<NavMeshData> CheckReachable(const MapData& map, const std::string& label);
  // The same with the mesh read from `kept` under `name` when it was kept
  // there by an earlier run (and kept there when built now).
  static std::shared_ptr<NavMeshData> CheckReachable(const MapData& map, const std::string& label,
                                                     const NavMeshFileCache& kept, const std::string& name);
};
