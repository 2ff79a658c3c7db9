#include "app/AutoplayRun.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Platform.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/ui/GUIManager.h"

namespace {

double WallNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool MatchRunning() {
  GameManager* game = GameManager::instance;
  GUIManager* gui = GUIManager::instance;
  return game && gui && gui->playerInstance && game->isGameRunning && !game->isGameEnded;
}

}  // namespace

AutoplayRun::AutoplayRun(Engine& engine, Settings settings)
    : engine_(engine), settings_(std::move(settings)), autopilot_(engine.platform(), settings_.seed) {}

bool AutoplayRun::Frame(bool drive) {
  if (settings_.stopRequested && settings_.stopRequested()) return false;
  const bool more = engine_.Step();
  if (settings_.waitForRequests) {
    // Answers that come in while frames fly by would land on whichever frame
    // the worker happened to finish; waiting here lands them on the next one.
    if (HttpClient* http = engine_.FindModule<HttpClient>(); http && http->pending() > 0) http->WaitAll(10.0);
  }
  // The save is loaded during start-up, before any match is set up: the mode
  // is put in as soon as it exists.
  if (settings_.mode && DataLoader::gameSave && DataLoader::gameSave->idMode != *settings_.mode) {
    DataLoader::gameSave->idMode = *settings_.mode;
  }
  if (drive) autopilot_.Step();
  return more;
}

FormUI AutoplayRun::HomeScene() const {
  if (settings_.arena) return *settings_.arena;
  const int mode = settings_.mode ? *settings_.mode : GameManager::Mode();
  return mode == 2 ? FormUI::FormZombieCity : GUIManager::HomeForm();
}

bool AutoplayRun::Run(const std::function<void(const MatchReport&)>& report, std::string& error) {
  Ref<PlayerController> lastPlayer;
  for (int i = 1; i <= settings_.matches; ++i) {
    // Set-up: a new character (the last one goes with its scene) in a match under way.
    const double waitFrom = Time::unscaledTime();
    double askedAt = waitFrom;
    while (!(MatchRunning() && !lastPlayer && GUIManager::instance->playerInstance)) {
      // Hands off the last match while the home scene comes.
      if (!Frame(!lastPlayer)) return true;
      // A form change asked for while another was under way is dropped: ask again.
      GUIManager* gui = GUIManager::instance;
      if (lastPlayer && gui && !gui->IsLoading() && Time::unscaledTime() - askedAt > 3.0) {
        gui->ChangeForm(HomeScene());
        askedAt = Time::unscaledTime();
      }
      if (Time::unscaledTime() - waitFrom > SetUpSeconds) {
        error = "no match started in " + std::string(EnumName(HomeScene())) + " within " +
                std::to_string(static_cast<int>(SetUpSeconds)) + " game seconds";
        return false;
      }
    }
    lastPlayer = GUIManager::instance->playerInstance;
    const double start = Time::unscaledTime();
    const double wallStart = WallNow();
    bool ended = false;
    bool open = true;
    while (true) {
      GameManager* game = GameManager::instance;
      if (game && game->isGameEnded) {
        ended = true;
        break;
      }
      // A hair of slack, so a cap of whole frames is not one frame over.
      if (Time::unscaledTime() - start >= settings_.matchSeconds - 1e-6) break;
      if (!Frame(true)) {
        open = false;
        break;
      }
    }
    const double seconds = Time::unscaledTime() - start;
    if (ended) {
      const double settleFrom = Time::unscaledTime();
      while (open && Time::unscaledTime() - settleFrom < SettleSeconds) open = Frame(true);
    }
    report(Report(i, ended, seconds, WallNow() - wallStart));
    if (!open) return true;
    if (i < settings_.matches) {
      autopilot_.Reset();
      if (GUIManager* gui = GUIManager::instance) gui->ChangeForm(HomeScene());
    }
  }
  return true;
}

MatchReport AutoplayRun::Report(int index, bool ended, double seconds, double wallSeconds) const {
  MatchReport r;
  r.match = index;
  const int mode = DataLoader::gameSave ? DataLoader::gameSave->idMode : GameManager::Mode();
  r.mode = MatchReport::ModeName(mode);
  r.seconds = seconds;
  r.wallSeconds = wallSeconds;
  if (DataLoader::gameSave) r.gold = DataLoader::gameSave->goldIcrease;
  GUIManager* gui = GUIManager::instance;
  PlayerController* player = gui ? gui->playerInstance.get() : nullptr;
  if (!player) {
    r.result = ended ? "ended" : "unfinished";
    return r;
  }
  r.kills = player->point_gold;
  // The place in the standings, when the match keeps them.
  if (GameManager* game = GameManager::instance) {
    const auto& standings = game->sortedDataForUI;
    auto at = std::find_if(standings.begin(), standings.end(),
                           [&](const Ref<CharacterBase>& c) { return c.get() == player; });
    if (at != standings.end()) r.place = static_cast<int>(at - standings.begin()) + 1;
  }
  if (!ended) {
    r.result = "unfinished";
    return r;
  }
  const bool alive = player->Hp > 0;
  if (mode == 0) {
    // The clock ends a Raroza VI match; first place wins it.
    r.result = r.place ? (*r.place == 1 ? "won" : "lost") : "ended";
  } else {
    r.result = alive ? "won" : "lost";
    // As the end screen shows it: "#" + (bots left, never below 0) + 1.
    if (mode == 1) r.place = alive ? 1 : std::max(player->topPlayerSurrvival, 0) + 1;
  }
  return r;
}
