// The home screen in the booted game: what it shows of the save, what the
// return after a match pays and takes back, its buttons and its name field,
// all pressed and typed through the platform as a person would.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTest.h"
#include "game/match/MatchRules.h"
#include "game/ui/FormZombieCity.h"
#include "game/ui/HomeWidgets.h"
#include "game/ui/PopupBase.h"
#include "game/ui/Popup_RankUp.h"
#include "support/MatchScene.h"
#include "support/QuickHouseAds.h"

namespace {

class HomeScreen : public MatchScene {
 protected:
  // The home screen up and its first second's input block over.
  bool Home() {
    if (!BootInto(FormUI::FormGamePlay_1, false)) return false;
    Seconds(1.2);
    return true;
  }
  FormGamePlay& form() const { return *gui()->formGamePlay; }
  GameSave& saved() const { return *DataLoader::gameSave; }
  static bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
  // Back to the home scene, as the end screen's home button does.
  bool ReturnHome() {
    GUIManager* before = gui();
    before->ChangeForm(GUIManager::HomeForm());
    for (int i = 0; i < kMaxBootFrames; ++i) {
      engine->Step();
      if (gui() && gui() != before && gui()->formCurrent && gui()->formCurrent->isOpened) {
        Seconds(1.2);
        return true;
      }
    }
    return false;
  }
};

}  // namespace

// The save's gold, rank and experience, the best result of the mode; play
// starts the match from the button and the home widgets make way for the HUD.
TEST_F(HomeScreen, ShowsTheSaveAndPlayStartsTheMatch) {
  save.gold = 250;
  save.rank = 1;
  save.exp = 190;  // of 250 to the next rank
  save.gameMode[1].top = 7;
  ASSERT_TRUE(Home());
  FormGamePlay& f = form();
  EXPECT_TRUE(f.isMainMenu);
  EXPECT_FALSE(gm()->isGameRunning);
  EXPECT_EQ(f.txt_Gold->text, "250");
  EXPECT_EQ(f.img_Rank->sprite.name, "rank_1");
  const float width = static_cast<RectTransform&>(f.img_ExpCore->transform()).sizeDelta.x;
  EXPECT_NEAR(width, 190.0f / 250.0f * 265.0f, 1e-3f);
  EXPECT_EQ(f.txt_GameMode_BestCore->text, "ZONE:" + std::to_string(saved().gameMode[1].idMap + 1) + " - BEST:#8");
  EXPECT_EQ(f.txt_Name->text(), "You");

  ASSERT_TRUE(UiTest::Press("BtnStart"));
  EXPECT_TRUE(gm()->isGameRunning);
  EXPECT_FALSE(f.isMainMenu);
  EXPECT_TRUE(player()->isCanMove);
  EXPECT_EQ(saved().amountClick_BtnPlay, 1);
  // A double tap, while the button slides away, starts nothing more.
  UiTest::Press("BtnStart");
  EXPECT_EQ(saved().amountClick_BtnPlay, 1);
  Seconds(0.5);
  // The home widgets have slid off the screen, the display in.
  const auto* play = UiTest::FindWidget<RectTransform>("BtnStart");
  ASSERT_TRUE(play);
  EXPECT_LE(play->canvasRect().yMax(), 0.0f);
  const auto* clock = UiTest::FindWidget<RectTransform>("obj_Alive");
  ASSERT_TRUE(clock);
  EXPECT_LE(clock->canvasRect().yMax(), 1920.0f);
}

// Before the second match the mode button is locked and opens nothing; from it on, it opens the mode choice.
TEST_F(HomeScreen, ModeButtonLockedBeforeTheSecondMatch) {
  for (int played : {1, 2}) {
    SCOPED_TRACE(played);
    save.playTime = played;
    ASSERT_TRUE(Home());
    EXPECT_EQ(Shown(form().obj_GameMode_Lock), played < 2);
    EXPECT_EQ(Shown(form().obj_GameMode_Unlock), played >= 2);
    ASSERT_TRUE(UiTest::Press("BtnGameMode"));
    EXPECT_EQ(gui()->popup_Mode && gui()->popup_Mode->isOpened, played >= 2);
    TearDown();
    SetUp();
  }
}

// Back home after a match: the pending gold is paid (three times over when
// the end screen tripled it), the skin lent for that match goes back, and a
// rank gained in it is announced.
TEST_F(HomeScreen, ReturnAfterAMatchPaysTakesBackAndAnnounces) {
  save.gold = 100;
  ASSERT_TRUE(Home());
  ASSERT_GE(saved().listCharSkin.size(), 3u);
  GameSave& s = saved();
  s.idCharSkin = 2;
  s.listCharSkin[2].isUnlock = true;
  s.listCharSkin[2].amountVideAds = 1;
  s.listCharSkin[2].play1Game_Unlock1Time = true;
  s.goldIcrease = 3 * 40;  // the triple-gold video was watched
  s.rank = 1;
  ASSERT_TRUE(ReturnHome());
  EXPECT_EQ(saved().gold, 220);
  EXPECT_EQ(saved().goldIcrease, 0);
  EXPECT_EQ(form().txt_Gold->text, "220");
  EXPECT_EQ(saved().idCharSkin, 0);
  EXPECT_FALSE(saved().listCharSkin[2].isUnlock);
  auto* rankUp = dynamic_cast<Popup_RankUp*>(gui()->popup_RankUp.get());
  ASSERT_TRUE(rankUp);
  EXPECT_TRUE(rankUp->gameObject().activeSelf());
  EXPECT_EQ(rankUp->txt_Unlock->text, "Bronze II reached: keep throwing!");

  // The next return with no new rank announces nothing.
  ASSERT_TRUE(ReturnHome());
  EXPECT_FALSE(gui()->popup_RankUp && gui()->popup_RankUp->gameObject().activeSelf());
}

// The name field takes typing from the keyboard: any UTF-8 as typed, a
// length limit, backspace by characters, and Enter keeps the name.
TEST_F(HomeScreen, NameFieldTypesAndKeepsTheName) {
  ASSERT_TRUE(Home());
  InputField& field = *form().txt_Name;
  const std::optional<Vector2> at = UiTest::ScreenCentre(static_cast<RectTransform&>(field.transform()));
  ASSERT_TRUE(at);
  UiTest::Tap(*at);
  ASSERT_TRUE(field.isFocused());
  for (int i = 0; i < 3; ++i) platform->PressBackspace(), Frames(1);  // "You" gone
  platform->TypeText("Zoë 🎯");
  Frames(1);
  platform->PressBackspace();  // the target, one character of four bytes
  Frames(1);
  platform->TypeText("Ngọc Anh Trần Thị");  // past the limit
  Frames(1);
  platform->PressSubmit();
  Frames(1);
  EXPECT_FALSE(field.isFocused());
  const std::string expected = "Zoë Ngọc Anh T";  // 14 characters
  EXPECT_EQ(saved().user_name, expected);
  EXPECT_EQ(player()->namePlayer, expected);
  const std::string stored = KeyValueStore::Current()->GetString(DataLoader::SaveKey);
  EXPECT_NE(stored.find(expected), std::string::npos) << "saved at the end of the edit";

  // A name typed away to nothing keeps the last one.
  UiTest::Tap(*at);
  for (int i = 0; i < HomeWidgets::kNameLength; ++i) platform->PressBackspace(), Frames(1);
  platform->PressSubmit();
  Frames(1);
  EXPECT_EQ(saved().user_name, expected);
  EXPECT_EQ(field.text(), expected);
}

// The Dudire Dide lock counts down from the end of the tutorial and opens on its own.
TEST_F(HomeScreen, DudireDideOpensTwelveMinutesAfterTheTutorial) {
  const DateTime now = *DateTime::Parse("14/03/2026 10:11:00");
  platform->SetLocalNow(now);
  save.unlockZombieCity = false;
  save.timeCompletedTutorial = "14/03/2026 10:00:00";
  ASSERT_TRUE(Home());
  FormGamePlay& f = form();
  EXPECT_TRUE(Shown(f.obj_ZombieCity_Lock));
  const std::string text = f.txt_ZombieCity_TimeUnlock->text;
  EXPECT_TRUE(text == "00 : 59" || text == "00 : 58") << text;
  Seconds(61);
  EXPECT_TRUE(saved().unlockZombieCity);
  EXPECT_FALSE(Shown(f.obj_ZombieCity_Lock));
  EXPECT_TRUE(Shown(f.obj_ZombieCity_Unlock));
  EXPECT_FALSE(f.txt_ZombieCity_TimeUnlock->gameObject().activeSelf());
}

// The start-bigger offer shows once a video is ready; watched to its end in
// the house ad network, the character grows at once and plays a level up.
TEST_F(HomeScreen, StartBiggerVideoGrowsTheCharacter) {
  UseQuickHouseAds(0.5);
  ASSERT_TRUE(Home());
  Seconds(1.5);
  ASSERT_TRUE(Shown(form().obj_Video)) << "no video offer once a video is ready";
  const float size = player()->Huge;
  ASSERT_TRUE(UiTest::Press("obj_Video"));
  Frames(2);
  ASSERT_TRUE(UiTest::FindActive("HouseAd_Rewarded", [](GameObject&) { return true; }));
  Seconds(2.3);
  ASSERT_TRUE(UiTest::Press("BtnCloseAd"));
  Frames(2);
  EXPECT_FALSE(Shown(form().obj_Video));
  EXPECT_TRUE(gm()->isStartBigger);
  EXPECT_EQ(saved().amountVideo, 1);
  EXPECT_GT(player()->Huge, size) << "grown on the home screen already";
  Seconds(1.2);
  ASSERT_TRUE(UiTest::Press("BtnStart"));
  EXPECT_EQ(player()->level, 1) << "the match starts a level up";
}

// A rank gained in a match that began without the home screen (straight
// after the tutorial, or the program's --match) is still announced on the
// first home screen after it.
TEST_F(HomeScreen, RankGainedInAMatchStartedWithoutTheHomeScreenIsAnnounced) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true));
  FormGamePlay::autoStartMatch = false;
  saved().rank = 1;
  ASSERT_TRUE(ReturnHome());
  ASSERT_TRUE(gui()->popup_RankUp);
  EXPECT_TRUE(gui()->popup_RankUp->gameObject().activeSelf());
}

namespace {

// The Dudire Dide button into the city: the arena mode is remembered, the
// regular button plays the saved day, "Day Z" day 364 and marks today.
TEST_F(HomeScreen, DudireDideButtonsLeadIntoTheCity) {
  struct Case {
    bool dayZ;
    int level;
  };
  for (const Case& c : {Case{false, 7}, Case{true, 364}}) {
    SCOPED_TRACE(c.dayZ);
    platform->SetLocalNow(*DateTime::Parse("14/03/2026 18:00:00"));
    save.unlockZombieCity = true;
    save.daysPlayed = 3;
    save.zombie_level_old = 7;
    ASSERT_TRUE(Home());
    ASSERT_EQ(saved().idMode, MatchRules::kSurvival);
    ASSERT_TRUE(Shown(form().obj_ZombieCity_DayZ));
    GUIManager* home = gui();
    form().BtnZombieCity(c.dayZ);
    EXPECT_TRUE(home->isChangeForm);
    EXPECT_EQ(saved().idMode, MatchRules::kDudireDide);
    EXPECT_EQ(saved().idMode_old, MatchRules::kSurvival);
    EXPECT_EQ(saved().zombie_level, c.level);
    EXPECT_EQ(gm()->isDayZ_Playing, c.dayZ);
    EXPECT_EQ(prefs->HasKey(FormGamePlay::kDayZKey), c.dayZ);
    if (c.dayZ) {
      EXPECT_EQ(prefs->GetInt(FormGamePlay::kDayZKey, 0), 14);
    }
    for (int i = 0; i < kMaxBootFrames && !(gui() && gui()->formZombieCity && gui()->formZombieCity->isOpened); ++i) {
      engine->Step();
    }
    ASSERT_TRUE(gui()->formZombieCity);
    EXPECT_EQ(gui()->formZombieCity->txt_Day->text, c.dayZ ? "Day Z" : "Day 8");
    TearDown();
    SetUp();
  }
}

// Locked, the button opens the unlock offer; its video request closes it at
// once, a video given up leaves the city locked, one watched to its end opens it.
TEST_F(HomeScreen, TheUnlockVideoOpensDudireDide) {
  UseQuickHouseAds();
  platform->SetLocalNow(*DateTime::Parse("14/03/2026 10:01:00"));
  save.unlockZombieCity = false;
  save.timeCompletedTutorial = "14/03/2026 10:00:00";
  ASSERT_TRUE(Home());
  auto open = [this] { return gui()->popup_UnlockZombieCity && gui()->popup_UnlockZombieCity->isOpened; };
  ASSERT_TRUE(UiTest::Press("obj_ZombieCity"));
  ASSERT_TRUE(open());
  EXPECT_FALSE(gui()->isChangeForm);
  ASSERT_TRUE(UiTest::Press("BtnVideoAds_Unlock"));
  EXPECT_FALSE(open()) << "closed as soon as the video is asked for";
  Seconds(0.5);
  ASSERT_TRUE(UiTest::Press("BtnCloseAd"));
  ASSERT_TRUE(UiTest::Press("BtnGiveUp"));
  Frames(2);
  EXPECT_FALSE(saved().unlockZombieCity);
  EXPECT_TRUE(Shown(form().obj_ZombieCity_Lock));

  Seconds(1.0);
  ASSERT_TRUE(UiTest::Press("obj_ZombieCity"));
  ASSERT_TRUE(UiTest::Press("BtnVideoAds_Unlock"));
  Seconds(2.4);
  ASSERT_TRUE(UiTest::Press("BtnCloseAd"));
  Frames(2);
  EXPECT_TRUE(saved().unlockZombieCity);
  EXPECT_FALSE(Shown(form().obj_ZombieCity_Lock));
  EXPECT_TRUE(Shown(form().obj_ZombieCity_Unlock));
  EXPECT_FALSE(form().txt_ZombieCity_TimeUnlock->gameObject().activeSelf());
}

}  // namespace
