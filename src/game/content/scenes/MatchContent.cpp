#include "game/content/scenes/MatchContent.h"

#include <memory>

#include "engine/core/SceneManager.h"
#include "game/content/maps/MapSceneBuilder.h"
#include "game/content/maps/MapScenes.h"
#include "game/content/scenes/CharacterTemplates.h"
#include "game/content/scenes/EffectTemplates.h"
#include "game/content/scenes/MatchSceneLayer.h"
#include "game/content/scenes/ProjectileTemplates.h"
#include "game/content/scenes/StartupScene.h"
#include "game/data/GameTuning.h"

void MatchContent::RegisterAll(const GameTuning& catalogue) {
  CharacterTemplates::Register(catalogue);
  ProjectileTemplates::Register(catalogue);
  EffectTemplates::Register();
  StartupScene::Register(catalogue);

  // The map scenes again, now with the match on top of each map.
  auto copy = std::make_shared<const GameTuning>(catalogue);
  for (const std::string& name : MapScenes::Names()) {
    std::shared_ptr<const MapData> map = MapScenes::Get(name);
    if (!map) continue;
    // The map's art meshes are built on its first load and kept for the next.
    SceneManager::RegisterScene(name, [map, copy, art = std::make_shared<MapArtCache::Shelf>()](Scene& scene) {
      GameObject& root = MapSceneBuilder::Build(map, art);
      MatchSceneLayer::Build(*map, root, scene, *copy);
    });
  }
}
