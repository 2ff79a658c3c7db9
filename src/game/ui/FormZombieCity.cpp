#include "game/ui/FormZombieCity.h"

#include "engine/core/GameObject.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/services/FireBaseManager.h"
#include "game/ui/GUIManager.h"

void FormZombieCity::Show() {
  FormBase::Show();
  Clear();
  GameManager* gm = GameManager::instance;
  // A day played right after another: the last one's gold is credited first.
  if (gm && GUIManager::formLast == FormUI::FormZombieCity) gm->ReloadGamePlay(true);
  StartCoroutine(Ready());
}

Routine FormZombieCity::Ready() {
  co_await WaitForSeconds(0.02);
  GameManager* gm = GameManager::instance;
  if (!gm) co_return;
  gm->StartGame();
  co_await WaitForSeconds(0.5);
  GUIManager* gui = GUIManager::instance;
  if (gui && gui->indicatorCanvas) gui->indicatorCanvas->SetActive(true);
  co_await WaitForSeconds(kCountdownSeconds);
  gm = GameManager::instance;
  gui = GUIManager::instance;
  if (!gm || !gui) co_return;
  if (PlayerController* user = gui->playerInstance.get()) user->isCanMove = true;
  gm->isGameRunning = true;
  if (FireBaseManager::me && DataLoader::gameSave) {
    const GameSave& save = *DataLoader::gameSave;
    const bool known = save.idMode >= 0 && save.idMode < static_cast<int>(save.gameMode.size());
    FireBaseManager::me->post_event_level_start(known ? save.gameMode[save.idMode].name : "Error");
  }
}
