/*
 * Counts presses during a running match and shows or hides the hint with the finger, switching its
 * own object off once the count passes kTouches or the saved results qualify.
 */
#include "game/ui/Tutorial.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"

namespace {

void SetShown(const Ref<GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

bool Tutorial::Knows(const GameSave& save) {
  const auto& modes = save.gameMode;
  // The size checks guard the indexing when a save holds fewer modes. A top of 5 is sixth place,
  // so 6 fails.
  return (modes.size() > MatchRules::kRaroza && modes[MatchRules::kRaroza].top < 6) ||
         (modes.size() > MatchRules::kSurvival && modes[MatchRules::kSurvival].bestCore >= 5);
}

void Tutorial::Awake() { amountRelease = 0; }

void Tutorial::Update() {
  if (amountRelease > kTouches) {
    gameObject().SetActive(false);
    return;
  }
  GameManager* gm = GameManager::instance;
  Platform* platform = Platform::Current();
  if (!gm || !gm->isGameRunning || !platform) return;
  const bool knows = DataLoader::gameSave && Knows(*DataLoader::gameSave);
  if (platform->PointerDown()) {
    // Raised on the press, not the release: the third press makes it 3, above kTouches, and ends
    // the hint.
    ++amountRelease;
    SetShown(obj_All, false);
    if (knows) gameObject().SetActive(false);
  } else if (platform->PointerHeld()) {
    SetShown(obj_All, false);
    if (knows) gameObject().SetActive(false);
  } else if (platform->PointerUp()) {
    SetShown(obj_All, true);
  }
  if (amountRelease > kTouches) gameObject().SetActive(false);
}
