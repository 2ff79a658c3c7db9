/*
 * Classes with a reset method of their own clear themselves, while the plain statics of the
 * screens are assigned here one by one, so a new one needs its own line.
 */
#include "GameStatics.h"

#include "game/characters/TouchRotateSingle.h"
#include "game/data/DataLoader.h"
#include "game/data/GameEnums.h"
#include "game/match/ZombieCityFlags.h"
#include "game/ui/FormGamePlay.h"
#include "game/ui/FormMainMenu.h"
#include "game/ui/GUIManager.h"

void ResetGameStatics() {
  DataLoader::Reset();
  GUIManager::isPause = false;
  GUIManager::formLast = FormUI::None;
  GUIManager::onScreenOpened = nullptr;
  FormGamePlay::autoStartMatch = false;
  FormMainMenu::routeOverride.reset();
  TouchRotateSingle::ResetShared();
  ZombieCityFlags::Clear();
}
