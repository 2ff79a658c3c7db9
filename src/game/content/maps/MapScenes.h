#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/content/maps/MapData.h"

// The five map scenes: loads and checks their files, then registers a scene
// builder for each under its scene name.
class MapScenes {
 public:
  static const std::vector<std::string>& Names();
  // Throws MapLoader::Error for the first map that breaks a rule, before
  // anything is registered.
  static void RegisterAll(const std::filesystem::path& assetsFolder);
  // The map a registered scene was built from; null before RegisterAll.
  static std::shared_ptr<const MapData> Get(const std::string& name);
};
