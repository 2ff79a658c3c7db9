/*
 * Picks the next form as soon as it is shown: a set override or a completed tutorial leaves
 * through the first ChangeForm, and a missing save counts as a new player.
 */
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
  const bool tutorialDone = DataLoader::gameSave && DataLoader::gameSave->isTutCompleted;
  // The override wins even over an unfinished tutorial.
  if (routeOverride || tutorialDone) {
    gui->ChangeForm(routeOverride.value_or(GUIManager::HomeForm()));
    return;
  }
  // A new player: the cover fades slowly over the way into the tutorial.
  if (gui->twn_FakeLoading) gui->twn_FakeLoading->duration = kTutorialFadeSeconds;
  gui->ChangeForm(FormUI::FormTutorial);
}
