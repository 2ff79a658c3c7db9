/*
 * Steps the zombies of a match once per fixed tick. FixedUpdate first refreshes the user's
 * distances and target, then walks the character table, and for each active zombie updates the
 * head count before choosing its animation state or handling its death. The private helpers
 * dereference SceneTables::current or GameManager::instance unchecked, relying on the test at the
 * top of FixedUpdate. Slot 0 of the table is the user, so the zombie loops start at 1.
 */
#include "game/match/OfflineManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ai/Corona.h"
#include "game/characters/Indicator.h"
#include "game/characters/PlayerController.h"
#include "game/match/GameManager.h"
#include "game/match/SceneTables.h"
#include "game/match/ZombieCityFlags.h"

namespace {

// A zombie alive, or lying dead with a comeback ahead of it.
bool CountsAsAlive(const CharacterBase* c) { return c && (c->Hp > 0 || c->isCanReborn); }

Corona* ZombieAt(const SceneTables& tables, size_t i) {
  CharacterBase* c = tables.listAllChar[i].get();
  return c ? c->zombie.get() : nullptr;
}

}  // namespace

void OfflineManager::FixedUpdate() {
  GameManager* gm = GameManager::instance;
  SceneTables* tables = SceneTables::current;
  if (!gm || !tables || tables->IsLoading()) return;
  PlayerController* user = tables->playerInstance.get();

  // This comes before the loop because the chase decision below reads the distanceUser values it
  // refreshes.
  if (gm->isGameRunning) TargetNearestZombie();

  for (size_t i = 1; i < tables->listAllChar.size(); ++i) {
    Corona* z = ZombieAt(*tables, i);
    if (!z || !z->gameObject().activeInHierarchy()) continue;
    zombie = z;
    if (!gm->isGameRunning) {
      z->ani = gm->isGameEnded ? Ani_State::Win : Ani_State::Walk;
      z->ReloadAnimation();
      continue;
    }

    // Counted afresh for each zombie, since RebornOrLeave on an earlier one in this same pass may
    // have changed who is alive and how many wait.
    int alive = 0;
    for (size_t k = 1; k < tables->listAllChar.size(); ++k) alive += CountsAsAlive(tables->listAllChar[k].get());
    gm->amountAIAlive = alive;
    tables->amountAILeft = std::max(gm->amountAIAlive, 0) + std::max(gm->amountAIWait, 0);
    tables->screen.showZombiesLeft(tables->amountAILeft);

    // The flag makes this happen once: 4 alive and 11 waiting give 15 and trigger it, and later
    // ticks skip it until the flag is cleared.
    if (!ZombieCityFlags::is15Enemy && tables->amountAILeft <= kLastZombies) {
      ZombieCityFlags::is15Enemy = true;
      HandOutLastIndicators();
    }
    if (tables->amountAILeft <= 0 && !gm->isGameEnded) gm->stopGameByWin();

    if (z->Hp > 0) {
      const bool userAlive = user && user->Hp > 0;
      // Once the user has any kill_Exp, zombies run at whatever distance they stand; before that
      // only those nearer than kNoticeDistance do.
      if (userAlive && (z->distanceUser < Corona::kNoticeDistance || user->kill_Exp > 0)) {
        z->ani = Ani_State::Run;
      } else {
        z->ani = userAlive ? Ani_State::Walk : Ani_State::Win;
      }
      // A death is handled while the applied state is not yet Dead, so a body that stays in the
      // scene does not use up another waiting zombie each tick.
      z->ReloadAnimation();
    } else if (z->ani_Apply != Ani_State::Dead) {
      RebornOrLeave(*z);
    }
  }
}

void OfflineManager::TargetNearestZombie() {
  SceneTables& tables = *SceneTables::current;
  PlayerController* user = tables.playerInstance.get();
  if (!user) return;
  // Cleared first, so with no living zombie the user is left with no target and a distance of -1.
  user->charMinDistance = nullptr;
  user->minDistance = -1.0f;
  const Vector3 from = user->transform().position();
  for (size_t i = 1; i < tables.listAllChar.size(); ++i) {
    CharacterBase* c = tables.listAllChar[i].get();
    if (!c || c->Hp <= 0) continue;
    c->distanceUser = glm::distance(from, c->transform().position());
    // The null test lets the first living zombie in; compared with -1 alone, no distance would
    // ever be smaller.
    if (!user->charMinDistance || c->distanceUser < user->minDistance) {
      user->charMinDistance = c;
      user->minDistance = c->distanceUser;
    }
  }
}

void OfflineManager::HandOutLastIndicators() {
  SceneTables& tables = *SceneTables::current;
  // Counts indicators separately from characters, so skipping a dead zombie or the boss leaves no
  // gap in the indicators used.
  size_t next = 1;
  for (size_t i = 1; i < tables.listAllChar.size() && next <= static_cast<size_t>(kLastZombies); ++i) {
    CharacterBase* c = tables.listAllChar[i].get();
    if (!c || c->Hp <= 0 || (c->zombie && c->zombie->zombieType == ZombieType::Boss)) continue;
    if (next >= tables.listIndicator.size()) break;
    Indicator* badge = tables.listIndicator[next++].get();
    if (!badge) continue;
    c->indicator = badge;
    badge->setUpIndicator(c);
  }
}

void OfflineManager::GiveFreeIndicator(Corona& z) {
  SceneTables& tables = *SceneTables::current;
  for (size_t k = 1; k <= static_cast<size_t>(kLastZombies) && k < tables.listIndicator.size(); ++k) {
    Indicator* badge = tables.listIndicator[k].get();
    if (!badge) continue;
    // The whole table is searched, so an indicator still held by a dead character counts as taken.
    const bool taken = std::any_of(tables.listAllChar.begin(), tables.listAllChar.end(),
                                   [badge](const Ref<CharacterBase>& c) { return c && c->indicator.get() == badge; });
    if (taken) continue;
    z.indicator = badge;
    badge->setUpIndicator(&z);
    return;
  }
}

void OfflineManager::RebornOrLeave(Corona& z) {
  GameManager& gm = *GameManager::instance;
  // The boss never draws on the waiting zombies, however many are left.
  if (gm.amountAIWait <= 0 || z.zombieType == ZombieType::Boss) {
    z.gameObject().SetActive(false);
  } else {
    z.isCanReborn = true;
    // The returning zombie takes one place from those waiting: from 10 alive and 5 waiting, a
    // death and a return end at 10 and 4, so the total left falls by one.
    gm.amountAIWait -= 1;
    z.idTopPlayer = gm.amountAIWait;
    z.Reborn();
    // Killed in the tick the indicators went out, it was passed over then.
    if (ZombieCityFlags::is15Enemy && !z.indicator && z.zombieType != ZombieType::Boss) GiveFreeIndicator(z);
  }
  z.ani = Ani_State::Dead;
  z.ReloadAnimation();
  // A returned zombie is alive again: its next death must be seen even if it
  // comes before its next tick applies a living state (a weapon already in
  // flight where it reappears), or it would lie dead and counted for ever.
  if (z.gameObject().activeSelf()) z.ani_Apply = Ani_State::None;
}
