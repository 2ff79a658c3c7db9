#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Random.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PrefsStore.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/PlayerController.h"
#include "game/characters/TouchRotateSingle.h"
#include "game/characters/camFollower.h"
#include "game/content/scenes/GameContent.h"
#include "game/data/DataLoader.h"
#include "game/data/GameEnums.h"
#include "game/data/GameSave.h"
#include "game/match/AllNodes.h"
#include "game/match/GameManager.h"
#include "game/match/SceneTables.h"
#include "game/services/AppFlyerService.h"
#include "game/services/FireBaseManager.h"
#include "game/services/IronsourceServices.h"
#include "game/services/MaxManager.h"
#include "game/services/Settings.h"
#include "game/ui/FormBase.h"
#include "game/ui/FormGamePlay.h"
#include "game/ui/FormMainMenu.h"
#include "game/ui/GUIManager.h"
#include "support/HeadlessEngine.h"

#include "GameStatics.h"

// The whole game on the headless platform: the real content registered,
// a preference store of its own, and the program's path into a match:
// "FormMainMenu" first, then on to the home arena.
//
//   BootInto(FormUI::FormGamePlay_1);          // the home screen, field populated
//   BootInto(FormUI::FormGamePlay_2, true, 0); // a Raroza VI match running
//
// Change `save` before BootInto to start from another record (it is written
// to the store as the stored save the first load reads).
class MatchScene : public HeadlessEngine {
 protected:
  // A cap, not a wait: BootInto returns on the frame the form is up.
  static constexpr int kMaxBootFrames = 1200;
  static constexpr uint64_t kSeed = 11;

  void SetUp() override {
    HeadlessEngine::SetUp();
    ResetGameStatics();
    // The same field every run, whatever ran before; a test may seed again.
    Random::InitState(kSeed);
    prefs = std::make_unique<PrefsStore>(folder / "data" / "prefs.json");
    PrefsStore::SetCurrent(prefs.get());
    GameContent::RegisterAll(std::filesystem::path(ZANDORO_SOURCE_DIR) / "assets");
    // No test reaches the internet: the home screen's network time check
    // fails at once unless a test points it at a server of its own.
    Settings offline = Settings::Current();
    offline.timeWebsite.clear();
    offline.timeService.clear();
    Settings::SetCurrent(offline);
    save = GameSave();
    save.isNew = false;
    save.isTutCompleted = true;
    for (int i = 0; i < GameMode_Save::ModeCount; ++i) save.gameMode.push_back(GameMode_Save::Default(i));
    // As the headless program does: the remote configuration lands on the
    // frame after it was asked for, not whenever the worker finishes, so a
    // boot takes the same frames on a fast machine and a slow one.
    betweenFrames = [this] {
      if (HttpClient* http = engine->FindModule<HttpClient>(); http && http->pending() > 0) http->WaitAll(10.0);
    };
  }

  void TearDown() override {
    // The scenes go with the engine, before the store they write into.
    engine.reset();
    // The singletons let go of themselves when their objects go; one left
    // set would point the next test at a destroyed object.
    EXPECT_FALSE(GameManager::instance) << "GameManager::instance outlived its engine";
    EXPECT_FALSE(GUIManager::instance) << "GUIManager::instance outlived its engine";
    EXPECT_FALSE(SceneTables::current) << "SceneTables::current outlived its engine";
    EXPECT_FALSE(camFollower::Instance) << "camFollower::Instance outlived its engine";
    EXPECT_FALSE(AllNodes::Instance) << "AllNodes::Instance outlived its engine";
    EXPECT_FALSE(FireBaseManager::me) << "FireBaseManager::me outlived its engine";
    EXPECT_FALSE(AppFlyerService::me) << "AppFlyerService::me outlived its engine";
    EXPECT_FALSE(IronsourceServices::me) << "IronsourceServices::me outlived its engine";
    EXPECT_FALSE(MaxManager::Ins) << "MaxManager::Ins outlived its engine";
    EXPECT_FALSE(DataLoader::reporter) << "DataLoader::reporter outlived its engine";
    PrefsStore::SetCurrent(nullptr);
    prefs.reset();
    ResetGameStatics();
    HeadlessEngine::TearDown();
  }

  // The map index whose scene is `arena` (FormGamePlay_0/1/2), -1 for none.
  static int MapOf(FormUI arena) {
    const auto& maps = GameContent::Catalogue().listMap;
    for (size_t i = 0; i < maps.size(); ++i)
      if (maps[i].formUI == arena) return static_cast<int>(i);
    return -1;
  }

  // Boots the program's start-up scene into `arena` as the home scene (the
  // Survival map), in `mode` (0 Raroza VI, 1 Survival), and steps frames
  // until its form is shown; with `startMatch` until play runs as well.
  // False when that does not happen within kMaxBootFrames frames.
  bool BootInto(FormUI arena = FormUI::FormGamePlay_1, bool startMatch = true, int mode = 1) {
    const int map = MapOf(arena);
    if (map < 0) {
      ADD_FAILURE() << "not an arena: " << EnumName(arena);
      return false;
    }
    save.idMode = mode;
    save.idMode_old = mode;
    save.gameMode[1].idMap = map;
    prefs->SetString(DataLoader::SaveKey, save.ToJson());
    FormGamePlay::autoStartMatch = startMatch;
    if (!engine->sceneManager().LoadNow("FormMainMenu")) {
      ADD_FAILURE() << "no FormMainMenu scene";
      return false;
    }
    for (int i = 0; i < kMaxBootFrames; ++i) {
      if (Arrived(arena, startMatch)) return true;
      engine->Step();
      if (betweenFrames) betweenFrames();
    }
    ADD_FAILURE() << "did not reach " << EnumName(arena) << " (scene " << engine->sceneManager().ActiveScene().name()
                  << ")";
    return false;
  }

  GameManager* gm() const { return GameManager::instance; }
  GUIManager* gui() const { return GUIManager::instance; }
  PlayerController* player() const { return gui() ? gui()->playerInstance.get() : nullptr; }
  // Entries 1 and up of the character table.
  std::vector<CharacterBase*> bots() const {
    std::vector<CharacterBase*> out;
    if (!gui()) return out;
    for (size_t i = 1; i < gui()->listAllChar.size(); ++i)
      if (CharacterBase* c = gui()->listAllChar[i].get()) out.push_back(c);
    return out;
  }
  // Steps frames for `seconds` at the headless frame step (game time while unpaused).
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / HeadlessPlatform::DefaultFrameStep + 0.5)); }

  GameSave save;
  std::unique_ptr<PrefsStore> prefs;
  // Runs after each frame BootInto steps (by default: waits for web
  // requests); a test may hold the start-up back instead.
  std::function<void()> betweenFrames;

 private:
  bool Arrived(FormUI arena, bool startMatch) const {
    if (engine->sceneManager().ActiveScene().name() != EnumName(arena)) return false;
    GUIManager* g = gui();
    if (!g || !g->formCurrent || g->formCurrent->idForm != arena || !g->formCurrent->isOpened) return false;
    return !startMatch || (gm() && gm()->isGameRunning);
  }
};
