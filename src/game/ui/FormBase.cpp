#include "game/ui/FormBase.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TweenAlpha.h"
#include "game/match/PluginExtension.h"
#include "game/ui/FormMainMenu.h"
#include "game/ui/GUIManager.h"

void FormBase::Show() {
  isOpened = true;
  if (GUIManager* gui = GUIManager::instance) {
    // Coming from another match form the cover was never faded in.
    if (!gui->formGamePlay || std::string(EnumName(GUIManager::formLast)).find("GamePlay") == std::string::npos) {
      // A new player's way from start-up into the tutorial fades slowly.
      if (gui->twn_FakeLoading && idForm == FormUI::FormTutorial && GUIManager::formLast == FormUI::FormMainMenu) {
        gui->twn_FakeLoading->duration = FormMainMenu::kTutorialFadeSeconds;
      }
      PluginExtension::PlayAToZ(gui->twn_FakeLoading.get());
    }
    if (idForm != FormUI::FormZombieCity) gui->BlockInput(1.0f);
  }
  gameObject().SetActive(true);
  OnClosed = nullptr;
  GUIManager::ScreenOpened(EnumName(idForm));
}

void FormBase::Close() {
  isOpened = false;
  if (OnClosed) {
    // Moved out before the call, so the callback may set a new OnClosed without losing it.
    auto closed = std::move(OnClosed);
    OnClosed = nullptr;
    closed();
  }
}
