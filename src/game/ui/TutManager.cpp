/*
 * Steps the practice bots on each fixed tick. While the match runs, it first points the user's
 * character at the nearest living one; then each active bot gets its timers counted down, the
 * shared counts refreshed and a dead or idle state chosen. Slot 0 of the character list is skipped
 * throughout. Nothing runs until both manager singletons exist and loading is over.
 */
#include "game/ui/TutManager.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ai/Leader.h"
#include "game/characters/PlayerController.h"
#include "game/match/GameManager.h"
#include "game/ui/GUIManager.h"

void TutManager::FixedUpdate() {
  GUIManager* gui = GUIManager::instance;
  GameManager* gm = GameManager::instance;
  if (!gui || !gm || gui->IsLoading()) return;
  if (gm->isGameRunning) TargetForUser();
  for (size_t i = 1; i < gui->listAllChar.size(); ++i) {
    auto* bot = dynamic_cast<Leader*>(gui->listAllChar[i].get());
    if (!bot || !bot->gameObject().activeSelf()) continue;
    AI = bot;
    StepBot(*bot);
  }
}

void TutManager::TargetForUser() {
  GUIManager& gui = *GUIManager::instance;
  PlayerController* user = gui.playerInstance.get();
  if (!user) return;
  // The null pointer lets the first living candidate win, since no distance is below -1. With
  // nobody alive, both keep these values.
  user->charMinDistance = nullptr;
  user->minDistance = -1.0f;
  const Vector3 here = user->transform().position();
  for (size_t i = 1; i < gui.listAllChar.size(); ++i) {
    CharacterBase* c = gui.listAllChar[i].get();
    if (!c || c->Hp <= 0) continue;
    const float d = std::abs(glm::distance(here, c->transform().position()));
    if (!user->charMinDistance || d < user->minDistance) {
      user->charMinDistance = c;
      user->minDistance = d;
    }
  }
}

void TutManager::StepBot(Leader& bot) {
  GUIManager& gui = *GUIManager::instance;
  GameManager& gm = *GameManager::instance;
  // Runs before the match check, so timers fall even while the match stands still.
  bot.CountDownTimers(Time::deltaTime());
  if (!gm.isGameRunning && !(gm.isGameEnded && gui.amountAILeft >= 2)) return;

  int alive = 0;
  for (size_t i = 1; i < gui.listAllChar.size(); ++i) {
    const CharacterBase* c = gui.listAllChar[i].get();
    if (c && (c->Hp > 0 || c->isCanReborn)) ++alive;
  }
  gm.amountAIAlive = alive;
  gui.amountAILeft = std::max(gm.amountAIAlive, 0) + std::max(gm.amountAIWait, 0);

  if (bot.Hp <= 0) {
    bot.HideLevelUpEffect();
    // The first tick after death only sets the pose; later ticks land here and wait for timeDelay
    // to run out before hiding the bot.
    if (bot.ani == Ani_State::Dead_Dead) {
      if (bot.timeDelay <= 0.0f) bot.gameObject().SetActive(false);
      return;
    }
    bot.charState = Char_State::Dead;
    bot.ani = Ani_State::Dead_Dead;
  } else {
    bot.charState = Char_State::Free;
    bot.ani = Ani_State::Free_Idle;
  }
  bot.ReloadAnimation();
}
