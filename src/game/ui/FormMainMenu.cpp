#include "game/ui/FormMainMenu.h"

#include "engine/core/TweenAlpha.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/ui/GUIManager.h"

void FormMainMenu::Show() {
  FormBase::Show();
  if (GameManager::instance) GameManager::instance->isFirstOpen_FormMainMenu = true;
  GUIManager* gui = GUIManager::instance;
  if (!gui) return;
  if (!routeOverride && DataLoader::gameSave && !DataLoader::gameSave->isTutCompleted) {
    // A first launch: the tutorial, under a slow fade.
    if (gui->twn_FakeLoading) gui->twn_FakeLoading->duration = 8.0f;
    gui->ChangeForm(FormUI::FormTutorial);
    return;
  }
  gui->ChangeForm(routeOverride.value_or(GUIManager::HomeForm()));
}
