/*
 * Runs the start-up registration in order: settings first, then the catalogues, then sounds,
 * sprites, textures, models, scenes and templates. The loaded catalogue stays in a static that the
 * scene registrations and Catalogue() read from.
 */
#include "game/content/scenes/GameContent.h"

#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "game/content/art/GameSounds.h"
#include "game/content/art/GameSprites.h"
#include "game/content/art/GameTextures.h"
#include "game/content/maps/MapScenes.h"
#include "game/content/scenes/GalleryScene.h"
#include "game/content/scenes/GameModels.h"
#include "game/content/scenes/LineupScene.h"
#include "game/content/scenes/MatchContent.h"
#include "game/data/CatalogueLoader.h"
#include "game/services/HouseAdSettings.h"
#include "game/services/Settings.h"
#include "game/ui/IndicatorBadge.h"
#include "game/ui/PopupTemplates.h"

void GameContent::RegisterAll(const std::filesystem::path& assetsFolder) {
  // Without a platform the assets folder doubles as the data folder.
  std::filesystem::path data = Platform::Current() ? Platform::Current()->DataFolder() : assetsFolder;
  Settings::Load(assetsFolder, data);
  HouseAdSettings::SetCurrent(HouseAdSettings::Load(assetsFolder / HouseAdSettings::kFileName));
  catalogue_ = CatalogueLoader::Load(assetsFolder / "catalogues");
  // The maps' checks take longest; the rest is made while they run.
  MapScenes::Checks maps = MapScenes::StartChecks(assetsFolder);
  GameSounds::RegisterAll();
  GameSprites::RegisterAll();
  GameTextures::RegisterAll();
  GameModels::RegisterAll();
  LineupScene::Register(catalogue_);
  GalleryScene::Register();
  IndicatorBadge::Register();
  PopupTemplates::RegisterAll();
  // Takes over the checks begun above. MatchContent must follow, because it looks the maps up by
  // name and registers their scenes again with the match added.
  MapScenes::Register(std::move(maps));
  MatchContent::RegisterAll(catalogue_);
}

// The start-up scene routes on to the home arena.
const char* GameContent::StartScene() {
  // The answer depends on what is registered, so ask after RegisterAll.
  return SceneManager::HasScene("FormMainMenu") ? "FormMainMenu" : "FormGamePlay_0";
}

// Refers to the static itself; before RegisterAll it is a default GameTuning.
const GameTuning& GameContent::Catalogue() { return catalogue_; }
