#include "game/match/GameTimer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TweenScale.h"
#include "engine/ui/Label.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"
#include "game/match/PluginExtension.h"
#include "game/match/SceneTables.h"

namespace {

// Whole milliseconds, rounded, so float drift in the countdown (0.99999994)
// does not show a second early.
long long Millis(float seconds) {
  if (!(seconds > 0.0f)) return 0;
  return std::llround(static_cast<double>(seconds) * 1000.0);
}

}  // namespace

std::string GameTimer::ClockText(float seconds) {
  const long long ms = Millis(seconds);
  const long long minutes = ms / 60000;
  const long long secs = (ms / 1000) % 60;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, secs);
  return text;
}

void GameTimer::Update() {
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->isGameRunning) return;
  if (!DataLoader::gameSave || !DataLoader::gameSave->isTutCompleted) return;
  // Only Raroza VI is timed; the other modes' clock stands, and never times
  // out even when the catalogue's match length is 0.
  if (GameManager::Mode() != MatchRules::kRaroza) return;

  timeCount -= Time::deltaTime();
  if (timeCount <= 0.0f) {
    if (txt_TimeEnd) txt_TimeEnd->gameObject().SetActive(false);
    if (txt_time) txt_time->text = "T-UP!";
    gm->StopGameByTimeOut();
    return;
  }
  if (txt_time) txt_time->text = ClockText(timeCount);

  if (timeCount <= 5.9f && txt_TimeEnd) {
    const std::string shown = std::to_string(Millis(timeCount) / 1000);
    SceneTables* tables = SceneTables::current;
    const bool newSecond = txt_TimeEnd->text != shown;
    if (newSecond && MatchRules::SoundOn() && tables) tables->screen.playCountTick();
    txt_TimeEnd->text = shown;
    txt_TimeEnd->gameObject().SetActive(true);
    // The display's pop, when it has one.
    if (newSecond) PluginExtension::PlayAToZ(txt_TimeEnd->GetComponent<TweenScale>());
  }
}
