// The start-up form's routing: a new player to the tutorial under a slow
// fade, everyone past it to the home scene.

#include "game/ui/FormMainMenu.h"

#include <gtest/gtest.h>

#include "engine/core/TweenAlpha.h"
#include "support/MatchScene.h"

namespace {

class StartUp : public MatchScene {
 protected:
  // Boots from start-up; the form that shows first after it, or None.
  FormUI FirstFormAfterStartUp() {
    prefs->SetString(DataLoader::SaveKey, save.ToJson());
    if (!engine->sceneManager().LoadNow("FormMainMenu")) return FormUI::None;
    for (int i = 0; i < kMaxBootFrames; ++i) {
      engine->Step();
      if (betweenFrames) betweenFrames();
      GUIManager* g = gui();
      if (g && g->formCurrent && g->formCurrent->isOpened && g->formCurrent->idForm != FormUI::FormMainMenu) {
        return g->formCurrent->idForm;
      }
    }
    return FormUI::None;
  }
};

}  // namespace

TEST_F(StartUp, NewPlayerGoesToTheTutorialUnderASlowFade) {
  save.isTutCompleted = false;
  ASSERT_EQ(FirstFormAfterStartUp(), FormUI::FormTutorial);
  ASSERT_TRUE(gui()->twn_FakeLoading);
  EXPECT_FLOAT_EQ(gui()->twn_FakeLoading->duration, FormMainMenu::kTutorialFadeSeconds);
  EXPECT_EQ(GUIManager::formLast, FormUI::FormMainMenu);
}

TEST_F(StartUp, PlayerPastTheTutorialGoesHome) {
  save.isTutCompleted = true;
  save.gameMode[1].idMap = MapOf(FormUI::FormGamePlay_2);
  ASSERT_EQ(FirstFormAfterStartUp(), FormUI::FormGamePlay_2);
  // Only the way into the tutorial fades slowly.
  EXPECT_LT(gui()->twn_FakeLoading->duration, 1.0f);
  EXPECT_TRUE(gui()->formGamePlay->isMainMenu);
}
