#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/Random.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/characters/TouchRotateSingle.h"
#include "game/content/scenes/GameContent.h"
#include "game/data/DataLoader.h"
#include "game/data/GameEnums.h"
#include "game/data/GameSave.h"
#include "game/match/GameManager.h"
#include "game/ui/FormGamePlay.h"
#include "game/ui/FormMainMenu.h"
#include "game/ui/GUIManager.h"

#include "BenchEngine.h"
#include "GameStatics.h"

// The real game on the headless platform (or one the caller gives) with a
// save whose home arena is `arena` and whose mode is `mode` (0 Raroza VI,
// 1 Survival), seeded so every run sets up the same field.
struct MatchBoot {
  explicit MatchBoot(FormUI arena, int mode = 1, uint64_t seed = 11) {
    Prepare(seed);
    platform = std::make_unique<HeadlessPlatform>(folder / "data", folder / "cache");
    Start(*platform, arena, mode);
  }
  // On a platform the caller keeps (an offscreen window, for drawn frames).
  MatchBoot(FormUI arena, int mode, uint64_t seed, Platform& device) {
    Prepare(seed);
    Start(device, arena, mode);
  }
  void Prepare(uint64_t seed) {
    folder = std::filesystem::temp_directory_path() / "zandoro-bench-match";
    std::filesystem::remove_all(folder);
    ResetGameStatics();
    Random::InitState(seed);
  }
  void Start(Platform& device, FormUI arena, int mode) {
    std::filesystem::create_directories(folder / "data");
    engine = std::make_unique<Engine>(device);
    prefs = std::make_unique<PrefsStore>(folder / "data" / "prefs.json");
    PrefsStore::SetCurrent(prefs.get());
    GameContent::RegisterAll(BenchAssets());
    GameSave save;
    save.isNew = false;
    save.isTutCompleted = true;
    save.idMode = mode;
    save.idMode_old = mode;
    for (int i = 0; i < GameMode_Save::ModeCount; ++i) save.gameMode.push_back(GameMode_Save::Default(i));
    const auto& maps = GameContent::Catalogue().listMap;
    for (size_t i = 0; i < maps.size(); ++i)
      if (maps[i].formUI == arena) save.gameMode[1].idMap = static_cast<int>(i);
    prefs->SetString(DataLoader::SaveKey, save.ToJson());
    FormGamePlay::autoStartMatch = true;
  }
  ~MatchBoot() {
    engine.reset();
    PrefsStore::SetCurrent(nullptr);
    prefs.reset();
    ResetGameStatics();
    std::filesystem::remove_all(folder);
  }
  // As the headless program does: a web answer lands on the next frame, not
  // whenever the worker gets to it.
  void WaitForRequests() {
    if (HttpClient* http = engine->FindModule<HttpClient>(); http && http->pending() > 0) http->WaitAll(10.0);
  }
  // Frames from the start-up scene until play runs; -1 when it never does.
  int Boot() {
    engine->sceneManager().LoadNow("FormMainMenu");
    for (int frame = 0; frame < 2000; ++frame) {
      if (GameManager::instance && GameManager::instance->isGameRunning) return frame;
      engine->Step();
      WaitForRequests();
    }
    return -1;
  }

  std::filesystem::path folder;
  std::unique_ptr<HeadlessPlatform> platform;  // null on a platform of the caller's
  std::unique_ptr<Engine> engine;
  std::unique_ptr<PrefsStore> prefs;
};
