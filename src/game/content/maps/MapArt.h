#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/content/maps/MapArtCache.h"
#include "game/content/maps/MapData.h"

class GameObject;

// Dresses a laid-out map scene (MapSceneBuilder's tree under `root`) with its
// look: meshes and blob shadows on the ground, buildings, walls and tutorial
// pieces themselves, and a "Decoration" folder for the props. A building's
// whole look is one MeshRenderer on the building object, so whatever fades
// it finds it there. Meshes are shared per kind, variant and colour across
// the scene, so the renderer can draw every lamp of a map at once.
class MapArt {
 public:
  // Returns how many distinct meshes the scene's art uses. Meshes found on
  // `shelf` (kept from an earlier load of the same map) are not built again.
  static int Build(const MapData& map, GameObject& root, std::shared_ptr<MapArtCache::Shelf> shelf = nullptr);

  // The decoration types that have art.
  static const std::vector<std::string>& DecorationTypes();
  static bool HasArt(const std::string& type);
};
