#include "game/content/maps/MapScenes.h"

#include <map>

#include "engine/core/SceneManager.h"
#include "game/content/maps/MapLoader.h"
#include "game/content/maps/MapNavigation.h"
#include "game/content/maps/MapSceneBuilder.h"

namespace {
std::map<std::string, std::shared_ptr<const MapData>>& Loaded() {
  static std::map<std::string, std::shared_ptr<const MapData>> maps;
  return maps;
}
}  // namespace

const std::vector<std::string>& MapScenes::Names() {
  static const std::vector<std::string> names = {"FormGamePlay_0", "FormGamePlay_1", "FormGamePlay_2", "FormZombieCity",
                                                 "FormTutorial"};
  return names;
}

void MapScenes::RegisterAll(const std::filesystem::path& assetsFolder) {
  std::map<std::string, std::shared_ptr<const MapData>> maps;
  for (const std::string& name : Names()) {
    auto map = std::make_shared<const MapData>(MapLoader::Load(assetsFolder, name));
    MapNavigation::CheckReachable(*map, "maps/" + name + ".json");
    maps[name] = map;
  }
  Loaded() = maps;
  for (const auto& [name, map] : maps)
    SceneManager::RegisterScene(name, [map](Scene&) { MapSceneBuilder::Build(map); });
}

std::shared_ptr<const MapData> MapScenes::Get(const std::string& name) {
  auto it = Loaded().find(name);
  return it == Loaded().end() ? nullptr : it->second;
}
