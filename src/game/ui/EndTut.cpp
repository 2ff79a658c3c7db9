/*
 * Turns a trigger hit by the "Player" collider into a tutorial step chosen by id: 0 swaps the
 * step's objects and switches its own object off, any other id ends the tutorial. That end writes
 * the completion time the home screen's unlock countdown reads, and saves before leaving for the
 * home form.
 */
#include "game/ui/EndTut.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/TweenPosition.h"
#include "engine/physics/Collider.h"
#include "game/characters/Indicator.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"
#include "game/match/PluginExtension.h"
#include "game/services/FireBaseManager.h"
#include "game/ui/GUIManager.h"

void EndTut::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (id == 0) {
    FirstGate();
  } else {
    FinishGate();
  }
}

void EndTut::FirstGate() {
  if (obj_Disable) obj_Disable->SetActive(false);
  if (obj_Enable) obj_Enable->SetActive(true);
  for (const Ref<TweenPosition>& tween : twn_Pos) PluginExtension::PlayAToZ(tween.get());
  gameObject().SetActive(false);
  GUIManager* gui = GUIManager::instance;
  if (!gui) return;
  // Entry 0 is left out, as the bots follow it; a null entry or one without an indicator is passed
  // over.
  for (size_t i = 1; i < gui->listAllChar.size(); ++i) {
    const CharacterBase* bot = gui->listAllChar[i].get();
    if (bot && bot->indicator) bot->indicator->gameObject().SetActive(true);
  }
}

void EndTut::FinishGate() {
  GameManager* gm = GameManager::instance;
  GUIManager* gui = GUIManager::instance;
  if (!gm || gm->isGameEnded) return;
  if (gui && gui->playerInstance) gui->playerInstance->isCanMove = false;
  // Set before the steps below, so a second trigger hit returns at the check above instead of
  // recording and saving the finish twice.
  gm->isGameEnded = true;
  gm->isGameRunning = false;
  if (gui && gui->audio_Click && MatchRules::SoundOn()) gui->audio_Click->Play();
  GameSave* save = DataLoader::gameSave ? &*DataLoader::gameSave : nullptr;
  if (FireBaseManager::me && save) {
    const int m = save->idMode;
    const bool known = m >= 0 && m < static_cast<int>(save->gameMode.size());
    FireBaseManager::me->post_event_level_start(known ? save->gameMode[m].name : "Error");
  }
  if (save) {
    save->isTutCompleted = true;
    save->timeCompletedTutorial = DateTime::Now().ToString();
  }
  // The first real match starts one level bigger.
  gm->isStartBigger = true;
  DataLoader::SaveGame();
  if (gui) gui->ChangeForm(GUIManager::HomeForm());
}
