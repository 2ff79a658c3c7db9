#pragma once

#include "game/characters/TouchRotateSingle.h"
#include "game/data/DataLoader.h"
#include "game/data/GameEnums.h"
#include "game/ui/FormGamePlay.h"
#include "game/ui/FormMainMenu.h"
#include "game/ui/GUIManager.h"

// What the game keeps in statics across scenes, back to a fresh start, so
// one booted game (a test's or a bench's) does not leak into the next.
inline void ResetGameStatics() {
  DataLoader::Reset();
  GUIManager::isPause = false;
  GUIManager::formLast = FormUI::None;
  FormGamePlay::autoStartMatch = false;
  FormMainMenu::routeOverride.reset();
  TouchRotateSingle::ResetShared();
}
