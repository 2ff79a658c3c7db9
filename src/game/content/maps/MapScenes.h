#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMeshData.h"
#include "game/content/maps/MapData.h"

// The five map scenes: loads and checks their files, then registers a scene
// builder for each under its scene name.
class MapScenes {
 public:
  static const std::vector<std::string>& Names();
  // Throws MapLoader::Error for the first map that breaks a rule, before
  // anything is registered.
  static void RegisterAll(const std::filesystem::path& assetsFolder);
  // RegisterAll in two halves, so start-up can do other work while the maps
  // are checked: StartChecks loads and checks them on threads of their own,
  // Register waits for them, then throws or registers as RegisterAll does.
  struct Checked {
    std::shared_ptr<const MapData> map;
    std::shared_ptr<NavMeshData> mesh;
  };
  using Checks = std::vector<std::future<Checked>>;
  static Checks StartChecks(const std::filesystem::path& assetsFolder);
  static void Register(Checks checks);
  // The map a registered scene was built from; null before RegisterAll.
  static std::shared_ptr<const MapData> Get(const std::string& name);
};
