// The pause and settings popup, the touch-to-resume overlay and the two
// generic popups, in the booted game, pressed with the pointer.

#include "game/ui/Popup_Pause.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTest.h"
#include "game/ui/Popup_Dialog.h"
#include "game/ui/Popup_RankUp.h"
#include "support/MatchScene.h"

namespace {

class Popups : public MatchScene {
 protected:
  static bool Shown(const char* name) {
    return UiTest::FindActive(name, [](GameObject&) { return true; });
  }
  Popup_Pause* pause() const { return dynamic_cast<Popup_Pause*>(gui()->popup_Pause.get()); }
  bool PauseOpen() const { return pause() && pause()->gameObject().activeSelf(); }
  // The arena up (with play running when asked) and its first second's input block over.
  bool Boot(bool match) {
    if (!BootInto(FormUI::FormGamePlay_1, match)) return false;
    Seconds(1.2);
    return true;
  }
  void Back() {
    platform->PressBack();
    Frames(2);
  }
};

}  // namespace

// The arenas' pause button opens the settings view over the screen: play
// goes on, and no way of closing it pauses the game, the back key included.
TEST_F(Popups, SettingsViewNeverPauses) {
  ASSERT_TRUE(Boot(true));
  ASSERT_TRUE(UiTest::Press("obj_Pause_Survival"));
  ASSERT_TRUE(PauseOpen());
  EXPECT_TRUE(Shown("obj_Setting"));
  EXPECT_FALSE(Shown("obj_Pause"));
  EXPECT_FALSE(GUIManager::isPause);
  const double before = Time::time();
  Frames(30);
  EXPECT_GT(Time::time(), before) << "the match runs on under the settings";
  Back();
  EXPECT_FALSE(PauseOpen());
  EXPECT_FALSE(GUIManager::isPause);
  EXPECT_EQ(Time::timeScale(), 1.0f);

  Seconds(0.4);  // the display slides back in from under the popup
  ASSERT_TRUE(UiTest::Press("obj_Pause_Survival"));
  ASSERT_TRUE(UiTest::Press("BtnClose"));
  EXPECT_FALSE(PauseOpen());
  EXPECT_FALSE(GUIManager::isPause);
}

// The pause view freezes the game, shows the match's ability, and resumes on continue.
TEST_F(Popups, PauseViewFreezesUntilContinue) {
  ASSERT_TRUE(Boot(true));
  gm()->ability_Cur = Ability::MoveFaster;
  DataLoader::gameSave->idAbility_Cur = 4;
  gui()->ShowPopup_Pause(true, true);
  Frames(2);
  ASSERT_TRUE(PauseOpen());
  EXPECT_TRUE(Shown("obj_Pause"));
  EXPECT_FALSE(Shown("obj_Setting"));
  EXPECT_TRUE(GUIManager::isPause);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  const Data_Ability& ability = gm()->listAbility[4];
  EXPECT_TRUE(Shown("obj_Ability"));
  EXPECT_EQ(pause()->txt_Name_Ability->text, ability.name_Ability);
  EXPECT_EQ(pause()->txt_Des_Ability->text, ability.des);
  EXPECT_EQ(pause()->img_Ability->sprite.name, ability.icon);
  const double frozen = Time::time();
  Frames(10);
  EXPECT_EQ(Time::time(), frozen);

  ASSERT_TRUE(UiTest::Press("BtnContinue"));
  EXPECT_FALSE(PauseOpen());
  EXPECT_FALSE(GUIManager::isPause);
  Frames(2);
  EXPECT_GT(Time::time(), frozen);

  gm()->ability_Cur = Ability::None;
  gui()->ShowPopup_Pause(true, true);
  Frames(2);
  EXPECT_FALSE(Shown("obj_Ability"));
  EXPECT_TRUE(Shown("obj_NoAbility"));
}

// Opened without pausing, its closing leaves a pause someone else set.
TEST_F(Popups, ClosingANonPausingPopupKeepsAnExistingPause) {
  ASSERT_TRUE(Boot(true));
  GUIManager::isPause = true;
  gui()->ShowPopup_Pause(true, false);
  Frames(2);
  Back();
  EXPECT_FALSE(PauseOpen());
  EXPECT_TRUE(GUIManager::isPause);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

// Home from the pause view ends the match and loads the home scene, unpaused.
TEST_F(Popups, HomeFromThePauseViewLoadsTheHomeSceneUnpaused) {
  ASSERT_TRUE(Boot(true));
  gui()->ShowPopup_Pause(true, true);
  Frames(2);
  GUIManager* before = gui();
  ASSERT_TRUE(UiTest::Press("BtnHome"));
  EXPECT_TRUE(gm()->isGameEnded);
  EXPECT_FALSE(gm()->isGameRunning);
  for (int i = 0; i < 600 && (gui() == before || !gui()->formCurrent || !gui()->formCurrent->isOpened); ++i) Frames(1);
  ASSERT_NE(gui(), before);
  EXPECT_EQ(engine->sceneManager().ActiveScene().name(), EnumName(GUIManager::HomeForm()));
  EXPECT_FALSE(GUIManager::isPause);
  Frames(2);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The toggles: vibration from 0 stores 1 and shows on, then 0 again; sound
// flips the save's switch. Both are kept.
TEST_F(Popups, TogglesStoreTheirState) {
  ASSERT_TRUE(Boot(false));
  KeyValueStore& store = *KeyValueStore::Current();
  store.SetInt("Vibrate", 0);
  DataLoader::gameSave->isSound = true;
  gui()->ShowPopup_Pause(false, false);
  Frames(2);
  EXPECT_TRUE(Shown("BtnVibration_Off"));
  EXPECT_TRUE(Shown("BtnSound_On"));
  for (int expected : {1, 0, 1}) {
    ASSERT_TRUE(UiTest::Press("BtnVibration"));
    EXPECT_EQ(store.GetInt("Vibrate", -1), expected);
    EXPECT_EQ(Shown("BtnVibration_On"), expected == 1);
    EXPECT_EQ(Shown("BtnVibration_Off"), expected == 0);
  }
  ASSERT_TRUE(UiTest::Press("BtnSound"));
  EXPECT_FALSE(DataLoader::gameSave->isSound);
  EXPECT_TRUE(Shown("BtnSound_Off"));
  EXPECT_NE(store.GetString(DataLoader::SaveKey).find("\"isSound\":false"), std::string::npos) << "saved";
}

// Losing the focus during a match pauses it under the overlay until a
// touch; at home nothing pauses.
TEST_F(Popups, FocusLossPausesTheMatchUntilATouch) {
  ASSERT_TRUE(Boot(true));
  platform->LoseFocus();
  Frames(2);
  EXPECT_TRUE(GUIManager::isPause);
  EXPECT_TRUE(Shown("obj_TouchToResume"));
  const double frozen = Time::time();
  Frames(10);
  EXPECT_EQ(Time::time(), frozen);
  UiTest::Tap({100, 1200});
  EXPECT_FALSE(GUIManager::isPause);
  EXPECT_FALSE(Shown("obj_TouchToResume"));
  Frames(2);
  EXPECT_GT(Time::time(), frozen);
}

TEST_F(Popups, FocusLossAtHomePausesNothing) {
  ASSERT_TRUE(Boot(false));
  platform->LoseFocus();
  Frames(2);
  EXPECT_FALSE(GUIManager::isPause);
  EXPECT_FALSE(Shown("obj_TouchToResume"));
}

// The dialog runs onOk exactly once, and only from OK.
TEST_F(Popups, DialogRunsOkOnlyFromOk) {
  ASSERT_TRUE(Boot(false));
  int ok = 0;
  gui()->ShowPopup_Dialog("LEAVE?", "Sure?", [&ok] { ++ok; });
  Frames(2);
  ASSERT_TRUE(UiTest::Press("BtnCancel"));
  EXPECT_EQ(ok, 0);
  EXPECT_FALSE(gui()->popup_Dialog->gameObject().activeSelf());

  gui()->ShowPopup_Dialog("LEAVE?", "Sure?", [&ok] { ++ok; });
  Frames(2);
  Back();
  EXPECT_EQ(ok, 0);

  gui()->ShowPopup_Dialog(
      "LEAVE?", "Sure?", [&ok] { ++ok; }, false);
  Frames(2);
  EXPECT_FALSE(Shown("BtnCancel"));
  auto* dialog = dynamic_cast<Popup_Dialog*>(gui()->popup_Dialog.get());
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->txt_Title->text, "LEAVE?");
  ASSERT_TRUE(UiTest::Press("BtnOk"));
  EXPECT_EQ(ok, 1);
  dialog->BtnOk();  // a second press of a stale button
  EXPECT_EQ(ok, 1);
}

// The rank-up popup shows both badges and runs onOk once however it closes.
TEST_F(Popups, RankUpRunsOkOnceHoweverItCloses) {
  ASSERT_TRUE(Boot(false));
  for (const char* way : {"BtnOk", "BtnClose", "back"}) {
    SCOPED_TRACE(way);
    int ok = 0;
    gui()->ShowPopup_RankUp(2, 3, "Gold I reached", [&ok] { ++ok; });
    Frames(2);
    auto* rankUp = dynamic_cast<Popup_RankUp*>(gui()->popup_RankUp.get());
    ASSERT_TRUE(rankUp && rankUp->gameObject().activeSelf());
    EXPECT_EQ(rankUp->img_RankOld->sprite.name, gm()->sprite_Ranks[2]);
    EXPECT_EQ(rankUp->img_RankNew->sprite.name, gm()->sprite_Ranks[3]);
    EXPECT_EQ(rankUp->txt_Unlock->text, "Gold I reached");
    if (std::string(way) == "back") {
      Back();
    } else {
      ASSERT_TRUE(UiTest::Press(way));
    }
    EXPECT_FALSE(rankUp->gameObject().activeSelf());
    EXPECT_EQ(ok, 1);
  }
}
