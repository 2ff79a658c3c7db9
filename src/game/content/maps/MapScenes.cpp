#include "game/content/maps/MapScenes.h"

#include <future>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/Navigation.h"
#include "engine/platform/Platform.h"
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

void MapScenes::RegisterAll(const std::filesystem::path& assetsFolder) { Register(StartChecks(assetsFolder)); }

MapScenes::Checks MapScenes::StartChecks(const std::filesystem::path& assetsFolder) {
  // Building a map's navigation mesh is most of a first start-up: each map
  // is loaded and checked on a thread of its own, and its mesh is kept in
  // the cache folder for the next start-up to read.
  std::filesystem::path kept;
  if (const Platform* platform = Platform::Current(); platform && !platform->CacheFolder().empty())
    kept = platform->CacheFolder() / "navmesh";
  Checks checks;
  for (const std::string& name : Names()) {
    checks.push_back(std::async(std::launch::async, [assetsFolder, name, kept] {
      auto map = std::make_shared<const MapData>(MapLoader::Load(assetsFolder, name));
      return Checked{map, MapNavigation::CheckReachable(*map, "maps/" + name + ".json", NavMeshFileCache(kept), name)};
    }));
  }
  return checks;
}

void MapScenes::Register(Checks checks) {
  // The first map in order that breaks a rule is the one reported, as if
  // they had been checked one by one.
  for (auto& check : checks) check.wait();
  std::vector<Checked> done;
  for (auto& check : checks) done.push_back(check.get());
  std::map<std::string, std::shared_ptr<const MapData>> maps;
  for (size_t i = 0; i < done.size(); ++i) {
    maps[Names()[i]] = done[i].map;
    // The map's scene walks this very mesh: the same ground and boxes give the same build.
    if (Engine::HasCurrent())
      Engine::Current().Module<Navigation>().AddMesh(MapNavigation::Input(*done[i].map), done[i].mesh);
  }
  Loaded() = maps;
  for (const auto& [name, map] : maps)
    SceneManager::RegisterScene(
        name, [map, art = std::make_shared<MapArtCache::Shelf>()](Scene&) { MapSceneBuilder::Build(map, art); });
}

std::shared_ptr<const MapData> MapScenes::Get(const std::string& name) {
  auto it = Loaded().find(name);
  return it == Loaded().end() ? nullptr : it->second;
}
