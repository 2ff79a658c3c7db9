#include "app/AutoplayRun.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Platform.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"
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
    requestWait_.AfterFrame(engine_);
  }
  // The save is loaded during start-up, before any match is set up: the mode
  // is put in as soon as it exists.
  if (settings_.mode && DataLoader::gameSave && DataLoader::gameSave->idMode != *settings_.mode) {
    DataLoader::gameSave->idMode = *settings_.mode;
  }
  // A save before its tutorial plays matches with no clock and no levels.
  if (DataLoader::gameSave && !DataLoader::gameSave->isTutCompleted) {
    if (settings_.pastTutorial) {
      DataLoader::gameSave->isTutCompleted = true;
    } else if (!toldOfTutorial_) {
      toldOfTutorial_ = true;
      Log::Warning(
          "autoplay: this save has not been through the tutorial, so its matches have no clock "
          "and no levels (Raroza VI runs to the time cap); the save is left as it is");
    }
  }
  if (drive) autopilot_.Step();
  return more;
}

FormUI AutoplayRun::HomeScene() const {
  if (settings_.arena) return *settings_.arena;
  const int mode = settings_.mode ? *settings_.mode : GameManager::Mode();
  return mode == MatchRules::kDudireDide ? FormUI::FormZombieCity : GUIManager::HomeForm();
}

void AutoplayRun::Tally::Look() {
  GUIManager* gui = GUIManager::instance;
  if (!gui) return;
  const auto& table = gui->listAllChar;
  if (alive.size() < table.size()) alive.resize(table.size(), true);
  for (size_t i = 0; i < table.size(); ++i) {
    const CharacterBase* c = table[i].get();
    const bool now = c && c->Hp > 0;
    if (alive[i] && !now && c) {
      // The killer's index is set by the very hit that took the last life.
      if (i == 0) {
        ++deaths;
      } else if (c->idCharKillBy == 0) {
        ++kills;
      }
    }
    alive[i] = now;
  }
}

bool AutoplayRun::Run(const std::function<void(const MatchReport&)>& report, std::string& error) {
  Ref<PlayerController> lastPlayer;
  // When the last match ended (or was left at the cap), in game seconds.
  double lastEnd = 0.0;
  bool askedForNext = false;
  for (int i = 1; i <= settings_.matches; ++i) {
    // Set-up: a new character (the last one goes with its scene) in a match under way.
    const double waitFrom = Time::unscaledTime();
    while (!(MatchRunning() && !lastPlayer && GUIManager::instance->playerInstance)) {
      // Hands off the last match while the home scene comes.
      if (!Frame(!lastPlayer)) return true;
      // The game had nothing to move on with, or a form change asked for
      // while another was under way was dropped: ask (again).
      GUIManager* gui = GUIManager::instance;
      if (lastPlayer && gui && !gui->IsLoading() && !gui->isChangeForm &&
          Time::unscaledTime() - lastEnd > (askedForNext ? 3.0 : NextMatchWait)) {
        gui->ChangeForm(HomeScene());
        lastEnd = Time::unscaledTime();
        askedForNext = true;
      }
      if (Time::unscaledTime() - waitFrom > SetUpSeconds) {
        error = "no match started in " + std::string(EnumName(HomeScene())) + " within " +
                std::to_string(static_cast<int>(SetUpSeconds)) + " game seconds";
        return false;
      }
    }
    lastPlayer = GUIManager::instance->playerInstance;
    GUIManager* matchGui = GUIManager::instance;
    tally_ = Tally();
    tally_.Look();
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
      tally_.Look();
    }
    const double seconds = Time::unscaledTime() - start;
    MatchReport line = Report(i, ended, seconds);
    if (ended) {
      // The match's scene only: the game may load the next one meanwhile.
      const double settleFrom = Time::unscaledTime();
      while (open && Time::unscaledTime() - settleFrom < SettleSeconds && GUIManager::instance == matchGui &&
             !matchGui->IsLoading()) {
        open = Frame(true);
      }
    }
    if (DataLoader::gameSave) line.gold = DataLoader::gameSave->goldIcrease;
    line.wallSeconds = WallNow() - wallStart;
    report(line);
    if (!open) return true;
    lastEnd = Time::unscaledTime();
    askedForNext = false;
    if (i < settings_.matches) {
      autopilot_.Reset();
      // An ended match in the home scene is followed by the next there
      // anyway; asking as well would only be dropped.
      GUIManager* gui = GUIManager::instance;
      if (gui && (!ended || HomeScene() != GUIManager::HomeForm())) {
        gui->ChangeForm(HomeScene());
        askedForNext = true;
      }
    }
  }
  return true;
}

MatchReport AutoplayRun::Report(int index, bool ended, double seconds) const {
  MatchReport r;
  r.match = index;
  const int mode = DataLoader::gameSave ? DataLoader::gameSave->idMode : GameManager::Mode();
  r.mode = MatchReport::ModeName(mode);
  r.seconds = seconds;
  r.kills = tally_.kills;
  r.deaths = tally_.deaths;
  GUIManager* gui = GUIManager::instance;
  GameManager* game = GameManager::instance;
  PlayerController* player = gui ? gui->playerInstance.get() : nullptr;
  if (!player || !game) {
    r.result = ended ? "ended" : "unfinished";
    return r;
  }
  if (mode == MatchRules::kRaroza) {
    // The standings as they stand now, not as the last refresh left them.
    game->SortPlayer(true);
    const auto& standings = game->sortedDataForUI;
    if (std::any_of(standings.begin(), standings.end(),
                    [&](const Ref<CharacterBase>& c) { return c.get() == player; })) {
      r.place = player->top + 1;
    }
  } else if (mode == MatchRules::kSurvival && ended) {
    // As the end screen tells it: first on a win, else one behind the bots
    // still alive or to come when the user fell.
    r.place = player->Hp > 0 ? 1 : std::max(player->topPlayerSurrvival, 0) + 1;
  }
  if (!ended) {
    r.result = "unfinished";
  } else if (mode == MatchRules::kRaroza) {
    // The clock ends a Raroza VI match; first place wins it.
    r.result = r.place ? (*r.place == 1 ? "won" : "lost") : "ended";
  } else {
    r.result = player->Hp > 0 ? "won" : "lost";
  }
  return r;
}
