#include "game/match/OnlineManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ai/Leader.h"
#include "game/characters/CharacterBase.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"
#include "game/match/SceneTables.h"

namespace {

// An opponent alive or lying dead with a comeback ahead of it.
bool CountsAsAlive(const CharacterBase* c) { return c && (c->Hp > 0 || c->isCanReborn); }

int CountAlive(const SceneTables& tables) {
  int alive = 0;
  for (size_t i = 1; i < tables.listAllChar.size(); ++i) alive += CountsAsAlive(tables.listAllChar[i].get());
  return alive;
}

}  // namespace

void OnlineManager::FixedUpdate() {
  GameManager* gm = GameManager::instance;
  SceneTables* tables = SceneTables::current;
  if (!gm || !tables || tables->IsLoading()) return;
  const int mode = GameManager::Mode();
  const bool raroza = mode == MatchRules::kRaroza;
  const bool survival = mode == MatchRules::kSurvival;

  if (raroza && (gm->isGameRunning || gm->isGameEnded) && !gm->sortedDataForUI.empty()) {
    CharacterBase* first = gm->sortedDataForUI.front().get();
    CharacterBase* crowned = first && first->Hp > 0 && first->point_gold > 0 ? first : nullptr;
    if (first) idCharTop1 = first->idChar;
    // Each crown is set once to its final state: hiding the leader's and
    // showing it again would switch its parts off and on every tick.
    for (const Ref<CharacterBase>& c : tables->listAllChar) {
      if (c && c->obj_Crown) c->obj_Crown->SetActive(c.get() == crowned);
    }
    if (crowned && crowned->tran_AllWeaponRotate) {
      crowned->tran_AllWeaponRotate->Rotate(Vector3(0.0f, gm->speedRotateCrown * Time::deltaTime(), 0.0f));
    }
  }

  if (gm->isGameRunning ? (raroza || survival) : (survival && gm->isGameEnded && tables->amountAILeft > 1)) {
    gm->ReloadAll_CharMinDistance();
  }

  const float dt = Time::fixedDeltaTime();
  // The head count is taken once a tick and then follows each bot's own
  // step, the only thing in the loop that changes it: linear in the field.
  int alive = -1;
  for (size_t i = 1; i < tables->listAllChar.size(); ++i) {
    CharacterBase* c = tables->listAllChar[i].get();
    if (!c || !c->gameObject().activeInHierarchy()) continue;
    Leader* bot = dynamic_cast<Leader*>(c);
    if (!bot) continue;
    AI = bot;
    bot->CountDownTimers(dt);
    const bool countedBefore = CountsAsAlive(bot);
    if (bot->IsInPlay()) {
      if (survival) {
        if (alive < 0) alive = CountAlive(*tables);
        gm->amountAIAlive = alive;
        tables->amountAILeft = std::max(gm->amountAIAlive, 0) + std::max(gm->amountAIWait, 0);
        tables->screen.showAlive(tables->amountAILeft + 1);
        if (tables->amountAILeft <= 0 && !gm->isGameEnded) gm->stopGameByWin();
      } else if (raroza) {
        gm->SortPlayer(false);
      }
      bot->StepInPlay();
    } else {
      bot->StepOutOfPlay();
    }
    bot->ReloadAnimation();
    if (alive >= 0) alive += static_cast<int>(CountsAsAlive(bot)) - static_cast<int>(countedBefore);
  }
}
