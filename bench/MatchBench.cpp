#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/content/GameContent.h"
#include "game/data/DataLoader.h"
#include "game/data/GameEnums.h"
#include "game/data/GameSave.h"
#include "game/match/GameManager.h"
#include "game/ui/FormBase.h"
#include "game/ui/FormGamePlay.h"
#include "game/ui/GUIManager.h"

#include "BenchEngine.h"

// The real game from start-up to a running match, and frames of that match:
// the user runs under a held finger among the full field of bots.
namespace {

struct MatchBoot {
  explicit MatchBoot(FormUI arena) {
    folder = std::filesystem::temp_directory_path() / "zandoro-bench-match";
    std::filesystem::remove_all(folder);
    platform = std::make_unique<HeadlessPlatform>(folder / "data", folder / "cache");
    engine = std::make_unique<Engine>(*platform);
    prefs = std::make_unique<PrefsStore>(folder / "data" / "prefs.json");
    PrefsStore::SetCurrent(prefs.get());
    DataLoader::Reset();
    GUIManager::isPause = false;
    GUIManager::formLast = FormUI::None;
    GameContent::RegisterAll(BenchAssets());
    GameSave save;
    save.isNew = false;
    save.isTutCompleted = true;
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
    DataLoader::Reset();
    FormGamePlay::autoStartMatch = false;
    std::filesystem::remove_all(folder);
  }
  // Frames from the start-up scene until play runs; -1 when it never does.
  int Boot() {
    engine->sceneManager().LoadNow("FormMainMenu");
    for (int frame = 0; frame < 2000; ++frame) {
      if (GameManager::instance && GameManager::instance->isGameRunning) return frame;
      engine->Step();
      // As the headless program does: the remote configuration's answer lands
      // on the next frame, not whenever the worker gets to it.
      if (HttpClient* http = engine->FindModule<HttpClient>(); http && http->pending() > 0) http->WaitAll(10.0);
    }
    return -1;
  }

  std::filesystem::path folder;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<PrefsStore> prefs;
};

// Start-up scene, save load, the home arena's build (navigation mesh
// included), the field set up and play begun.
void BM_MatchBoot(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    MatchBoot boot(FormUI::FormGamePlay_1);
    frames = boot.Boot();
    if (frames < 0) state.SkipWithError("no match started");
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_MatchBoot)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame of a running match, the finger held and circling so the user runs.
void BM_MatchFrame(benchmark::State& state) {
  MatchBoot boot(FormUI::FormGamePlay_1);
  if (boot.Boot() < 0) {
    state.SkipWithError("no match started");
    return;
  }
  for (int i = 0; i < 90; ++i) boot.engine->Step();  // past the input cover
  const glm::vec2 centre = glm::vec2(boot.platform->ScreenSize()) * 0.5f;
  boot.platform->PressPointer(centre);
  boot.engine->Step();
  int64_t frame = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const float a = static_cast<float>(frame++) * 0.02f;
    boot.platform->MovePointer(centre + glm::vec2(std::cos(a), std::sin(a)) * 200.0f);
    boot.engine->Step();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["pct_of_16.7ms"] = 100.0 * seconds / static_cast<double>(state.iterations()) / (1.0 / 60.0);
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
