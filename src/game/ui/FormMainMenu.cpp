#include "game/ui/FormMainMenu.h"

#include "game/match/GameManager.h"
#include "game/ui/GUIManager.h"

void FormMainMenu::Show() {
  FormBase::Show();
  if (GameManager::instance) GameManager::instance->isFirstOpen_FormMainMenu = true;
  // A user who has not finished the tutorial will be sent there once it exists.
  if (GUIManager::instance) GUIManager::instance->ChangeForm(routeOverride.value_or(GUIManager::HomeForm()));
}
