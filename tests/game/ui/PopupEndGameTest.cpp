// The end screen: its rules on plain values, then the screen itself at the
// end of real matches, pressed with the pointer.

#include "game/ui/Popup_EndGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTest.h"
#include "game/match/MatchRules.h"
#include "game/services/HouseAdNetwork.h"
#include "game/services/HouseAdSettings.h"
#include "game/services/MaxManager.h"
#include "game/ui/Card_ProcessionDay.h"
#include "game/ui/Card_TopPlayer.h"
#include "support/MatchScene.h"

namespace {

// --- the rules ---

// Survival placements on a map of 50: the reward band, the experience and the message.
TEST(EndGameRules, SurvivalPlacementsOfFifty) {
  const std::vector<int> rewards = {100, 80, 66, 56, 48, 42, 36, 31, 27, 23, 20};
  struct Case {
    int top;
    int band;
    const char* message;
  };
  for (const Case& c : {Case{9, 1, "You're close to enter next Zone."}, Case{15, 3, "You're almost there."},
                        Case{40, 8, "Too bad, try again."}}) {
    SCOPED_TRACE(c.top);
    EXPECT_EQ(Popup_EndGame::SurvivalRewardIndex(c.top, 50), c.band);
    EXPECT_EQ(Popup_EndGame::Experience(MatchRules::kSurvival, c.top, 50, rewards), 2 * rewards[c.band]);
    EXPECT_EQ(Popup_EndGame::SurvivalMessage(c.top, 50), c.message);
  }
  EXPECT_FLOAT_EQ(Popup_EndGame::ProgressWidth(0, 50), 635.0f);
  EXPECT_FLOAT_EQ(Popup_EndGame::ProgressWidth(50, 50), 235.0f);
  EXPECT_FLOAT_EQ(Popup_EndGame::ProgressWidth(15, 50), 515.0f);
  // A new save's best (49) on a map of 20 reads as the worst place there.
  EXPECT_FLOAT_EQ(Popup_EndGame::ProgressWidth(49, 20), 235.0f);
}

// A Dudire Dide defeat is placement 99: within a list that long it earns half
// entry 99; a shorter list gives half its last entry (the worst placement's),
// an empty one nothing.
TEST(EndGameRules, ADudireDideDefeatReadsTheWorstRewardTheListHas) {
  std::vector<int> hundred(100, 10);
  hundred[99] = 8;
  EXPECT_EQ(Popup_EndGame::Experience(MatchRules::kDudireDide, 99, 0, hundred), 4);
  EXPECT_EQ(Popup_EndGame::Experience(MatchRules::kDudireDide, 99, 0, {100, 80, 66, 30}), 15);
  EXPECT_EQ(Popup_EndGame::Experience(MatchRules::kDudireDide, 99, 0, {}), 0);
  EXPECT_EQ(Popup_EndGame::Experience(MatchRules::kDudireDide, 0, 0, {100, 80}), 50);
  // Raroza VI reads its place straight, held to the list as well.
  EXPECT_EQ(Popup_EndGame::Experience(MatchRules::kRaroza, 1, 0, {100, 80}), 80);
  EXPECT_EQ(Popup_EndGame::Experience(MatchRules::kRaroza, 12, 0, {100, 80}), 80);
}

// Experience that crosses two thresholds raises one rank and keeps the rest;
// at the last rank it only adds up.
TEST(EndGameRules, ExperienceRaisesAtMostOneRank) {
  const std::vector<int> thresholds = {150, 250, 380};
  GameSave save;
  save.rank = 0;
  save.exp = 100;
  Popup_EndGame::AddExperience(save, 400, thresholds);
  EXPECT_EQ(save.rank, 1);
  EXPECT_EQ(save.exp, 350);
  save.rank = 2;
  save.exp = 370;
  Popup_EndGame::AddExperience(save, 100, thresholds);
  EXPECT_EQ(save.rank, 2);
  EXPECT_EQ(save.exp, 470);
}

TEST(EndGameRules, DayCardsAndTheDayStep) {
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Popup_EndGame::DayLabel(4, 5, k), "Day " + std::to_string(k + 1));
  EXPECT_EQ(Popup_EndGame::DayLabel(5, 5, 0), "Day 6");
  EXPECT_EQ(Popup_EndGame::DayLabel(364, 5, 3), "Day 364");
  EXPECT_EQ(Popup_EndGame::DayLabel(364, 5, 4), "Day Z");
  // Day 5 of a block leads into the next boss's block, but never past the table's last day.
  EXPECT_EQ(Popup_EndGame::NextZombieLevel(4, 5, 73), 5);
  EXPECT_EQ(Popup_EndGame::NextZombieLevel(364, 5, 73), 364);
  EXPECT_EQ(Popup_EndGame::NextZombieLevel(4, 5, 1), 4);
  EXPECT_EQ(Popup_EndGame::NextZombieLevel(0, 5, 0), 0);
}

// The ways out: the rating prompt and the interstitial, on the save's values.
TEST(EndGameRules, TheRatingPromptAndTheInterstitialRules) {
  GameSave save;
  for (int i = 0; i < GameMode_Save::ModeCount; ++i) save.gameMode.push_back(GameMode_Save::Default(i));
  save.idMode = MatchRules::kSurvival;
  EXPECT_FALSE(Popup_EndGame::RatingRule(save, 1));
  save.gameMode[MatchRules::kRaroza].top = 4;
  EXPECT_TRUE(Popup_EndGame::RatingRule(save, 1));
  save.starRate = 4;
  EXPECT_FALSE(Popup_EndGame::RatingRule(save, 1));
  save.idMode = MatchRules::kDudireDide;
  save.zombie_level = 2;
  EXPECT_TRUE(Popup_EndGame::RatingRule(save, 1));
  EXPECT_FALSE(Popup_EndGame::RatingRule(save, 0));

  save.playTime = 1;
  EXPECT_FALSE(Popup_EndGame::InterstitialRule(save, false));
  save.playTime = 2;
  EXPECT_TRUE(Popup_EndGame::InterstitialRule(save, false));
  EXPECT_FALSE(Popup_EndGame::InterstitialRule(save, true));
  save.gameMode[MatchRules::kRaroza].top = 6;
  EXPECT_FALSE(Popup_EndGame::InterstitialRule(save, false));
  save.gameMode[MatchRules::kSurvival].bestCore = 3;
  EXPECT_TRUE(Popup_EndGame::InterstitialRule(save, false));
}

// --- the screen ---

class EndGame : public MatchScene {
 protected:
  Popup_EndGame* popup() const { return dynamic_cast<Popup_EndGame*>(gui()->popup_EndGame.get()); }
  bool Open() const { return popup() && popup()->isOpened; }
  static std::string Text(const Ref<Label>& label) { return label ? label->text : "<none>"; }
  static bool Active(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
  // Steps until the end screen has shown and its buttons are up.
  void UntilButtons() {
    for (int i = 0; i < 400 && !Open(); ++i) engine->Step();
    ASSERT_TRUE(Open());
    Seconds(2.2);
  }
  void KillUser() {
    CharacterBase* by = bots().front();
    for (int i = 0; i < 100 && player()->Hp > 0; ++i) player()->ReceiveDamage(by, 1);
  }
  int AnalyticsCount(const std::string& event) const {
    std::ifstream in(folder / "data" / "analytics.jsonl");
    std::string line;
    int n = 0;
    while (std::getline(in, line)) n += line.find("\"" + event + "\"") != std::string::npos;
    return n;
  }
  // Steps until a new scene's form is up.
  bool NextScene(GUIManager* old) {
    for (int i = 0; i < kMaxBootFrames; ++i) {
      engine->Step();
      if (gui() && gui() != old && gui()->formCurrent && gui()->formCurrent->isOpened) return true;
    }
    return false;
  }
};

// Killed at placement index 15 on the map of 50: the place, the killer, the
// band's reward as experience, the message, the bars, the pending gold.
TEST_F(EndGame, SurvivalKilledAtFifteenOfFifty) {
  const int map = MapOf(FormUI::FormGamePlay_2);
  ASSERT_EQ(GameContent::Catalogue().listMap[map].amountAI, 50);
  save.gameMode[1].top = 20;  // the best so far on this map
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_2, true, 1));
  Seconds(1.2);
  player()->point_gold = 7;
  KillUser();
  // The revive offer after the death delay, declined.
  for (int i = 0; i < 200 && !(gui()->popup_Revive && gui()->popup_Revive->isOpened); ++i) engine->Step();
  ASSERT_TRUE(UiTest::Press("BtnClose"));
  // The placement as the match left it, just before the end screen reads it.
  for (int i = 0; i < 100 && !gm()->isGameEnded; ++i) engine->Step();
  player()->topPlayerSurrvival = 15;
  for (int i = 0; i < 100 && !Open(); ++i) engine->Step();
  ASSERT_TRUE(Open());
  Popup_EndGame& p = *popup();
  ASSERT_GE(p.idAttacker, 1);
  // The bots fight on behind the screen, and a fallen one comes back as a newcomer.
  EXPECT_EQ(Text(p.txt_NameAttacker_KillBy), gui()->listAllChar[p.idAttacker]->namePlayer);
  Seconds(2.2);
  const std::vector<int>& rewards = gm()->amountReward_ByTop;
  EXPECT_TRUE(Active(p.obj_KillBy));
  EXPECT_FALSE(Active(p.obj_LastMan));
  EXPECT_FALSE(Active(p.obj_ClassicMode));
  EXPECT_EQ(Text(p.txt_Top_KillBy), "#16");
  EXPECT_EQ(Text(p.txt_Reward_KillBy), std::to_string(2 * rewards[3]));
  EXPECT_EQ(Text(p.txt_NotiNextMap_KillBy), "You're almost there.");
  EXPECT_EQ(Text(p.txt_ZoneCur_KillBy), "ZONE: 3");
  EXPECT_FLOAT_EQ(p.img_ProcessCur_KillBy->sizeDelta.x, 515.0f);
  EXPECT_FLOAT_EQ(p.img_ProcessBest_KillBy->sizeDelta.x, 475.0f);
  EXPECT_TRUE(Active(p.obj_TouchToContinue_KillBy));
  EXPECT_TRUE(Active(p.obj_BtnX3Gold_KillBy));
  const GameSave& s = *DataLoader::gameSave;
  EXPECT_EQ(s.exp, 2 * rewards[3]);
  EXPECT_EQ(s.goldIcrease, 7);
  EXPECT_EQ(s.playTime, 1);
  EXPECT_EQ(s.gameMode[1].top, 15);
  EXPECT_EQ(s.gameMode[1].bestCore, 7);
  EXPECT_EQ(AnalyticsCount("level_end"), 1);
  EXPECT_EQ(AnalyticsCount("play_survival_end"), 1);
}

// The last one standing: a next zone is unlocked with its worst placement
// kept; on the last map it is "Coming Soon!" and nothing changes.
TEST_F(EndGame, SurvivalLastOneStandingUnlocksTheNextZoneOrComingSoon) {
  struct Case {
    FormUI arena;
    int idMapAfter;
    const char* message;
    const char* caption;
  };
  const int amountAI1 = GameContent::Catalogue().listMap[1].amountAI;
  for (const Case& c :
       {Case{FormUI::FormGamePlay_0, 1, "Congratulation, you have just unlocked Zone 2!", "Play Zone 2"},
        Case{FormUI::FormGamePlay_2, 2, "Coming Soon!", "CONTINUE"}}) {
    SCOPED_TRACE(EnumName(c.arena));
    TearDown();
    SetUp();
    ASSERT_TRUE(BootInto(c.arena, true, 1));
    Seconds(1.2);
    gm()->stopGameByWin();
    UntilButtons();
    Popup_EndGame& p = *popup();
    const GameMode_Save& survival = DataLoader::gameSave->gameMode[1];
    EXPECT_TRUE(Active(p.obj_LastMan));
    EXPECT_EQ(Text(p.txt_NotiNextMap_LastMan), c.message);
    EXPECT_EQ(Text(p.txt_TouchToContinue_LastMan), c.caption);
    EXPECT_EQ(survival.idMap, c.idMapAfter);
    EXPECT_EQ(survival.top, c.idMapAfter == 1 ? amountAI1 - 1 : 0);
    EXPECT_TRUE(Active(p.obj_EffectFirework_1));
    EXPECT_EQ(AnalyticsCount("play_survival_unlock_map2"), c.idMapAfter == 1 ? 1 : 0);
  }
}

// Second place in Raroza VI: that place's reward, the victory sound but no fireworks.
TEST_F(EndGame, RarozaSecondPlace) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 0));
  Seconds(1.2);
  bots().front()->point_gold = 9;
  player()->point_gold = 4;
  gm()->StopGameByTimeOut();
  UntilButtons();
  Popup_EndGame& p = *popup();
  const int reward = gm()->amountReward_ByTop[1];
  EXPECT_EQ(p.top, 1);
  EXPECT_EQ(Text(p.txt_Reward_TimeOut), std::to_string(reward));
  EXPECT_EQ(Text(p.txt_Gold_TimeOut), "4");
  EXPECT_EQ(Text(p.listCardTop[1]->txt_Name), player()->namePlayer);
  EXPECT_EQ(Text(p.listCardTop[1]->txt_KillCount), "x4");
  EXPECT_EQ(Text(p.listCardTop[0]->txt_IDTop), "#1");
  EXPECT_FALSE(Active(p.obj_EffectFirework_1));
  EXPECT_TRUE(Active(p.obj_Home_TimeOut));
  EXPECT_EQ(DataLoader::gameSave->exp, reward);
  EXPECT_EQ(DataLoader::gameSave->gameMode[0].top, 1);
}

// Dudire Dide, shown directly (its matches start from its own scene): the
// day won at Z = 4 steps into the next block; p = 0 and p = 3 kill points.
TEST_F(EndGame, DudireDideDayStep) {
  struct Case {
    int p;
    int gold;
    bool x3;
  };
  for (const Case& c : {Case{0, 0, false}, Case{3, 2, true}}) {
    SCOPED_TRACE(c.p);
    TearDown();
    SetUp();
    save.zombie_level = save.zombie_level_old = 4;
    ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 1));
    DataLoader::gameSave->idMode = MatchRules::kDudireDide;
    gm()->isGameRunning = false;
    gm()->isGameEnded = true;
    player()->point_gold = c.p;
    gui()->ShowPopup_EndGame(0.0f, 0);
    UntilButtons();
    Popup_EndGame& p = *popup();
    EXPECT_TRUE(Active(p.obj_ZombieCity_Win));
    EXPECT_EQ(Text(p.txt_Title_ZombieCity_Win), "YOU SURVIVED DAY 5!");
    ASSERT_EQ(p.listProcession_DayWin.size(), 5u);
    for (const auto& card : p.listProcession_DayWin) {
      EXPECT_TRUE(card->obj_Win->activeSelf());
      EXPECT_FALSE(card->obj_Lose->activeSelf());
    }
    EXPECT_EQ(Text(p.listProcession_DayWin[4]->txt_Day), "Day 5");
    EXPECT_EQ(Text(p.txt_Gold_ZombieCity_Win), std::to_string(c.gold));
    EXPECT_EQ(Text(p.txt_X3Gold_ZombieCity_Win), std::to_string(3 * c.gold));
    EXPECT_EQ(Active(p.obj_X3Gold_ZombieCity_Win), c.x3);
    EXPECT_EQ(DataLoader::gameSave->zombie_level, 5);
    EXPECT_EQ(DataLoader::gameSave->zombie_level_old, 5);
    EXPECT_EQ(DataLoader::gameSave->exp, gm()->amountReward_ByTop[0] / 2);
    EXPECT_EQ(DataLoader::gameSave->playTime_ZombieCity, 1);
  }
}

// A day lost: the days of the block before it survived, it lost; the
// bounded placement-99 reward as experience.
TEST_F(EndGame, DudireDideDefeat) {
  save.zombie_level = save.zombie_level_old = 7;
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 1));
  DataLoader::gameSave->idMode = MatchRules::kDudireDide;
  gm()->isGameRunning = false;
  gm()->isGameEnded = true;
  player()->Hp = 0;
  gui()->ShowPopup_EndGame(0.0f, 1);
  UntilButtons();
  Popup_EndGame& p = *popup();
  EXPECT_TRUE(Active(p.obj_ZombieCity_Lose));
  EXPECT_EQ(p.top, 99);
  const auto& cards = p.listProcession_DayLose;
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(cards[k]->obj_Win->activeSelf(), k < 2);
    EXPECT_EQ(cards[k]->obj_Lose->activeSelf(), k == 2);
    EXPECT_EQ(Text(cards[k]->txt_Day), "Day " + std::to_string(6 + k));
  }
  EXPECT_EQ(DataLoader::gameSave->zombie_level, 7);
  EXPECT_EQ(DataLoader::gameSave->exp, Popup_EndGame::RewardAt(gm()->amountReward_ByTop, 99) / 2);
  EXPECT_TRUE(Active(p.obj_Home_ZombieCity_Lose));
}

// The triple-gold video watched to its end, then home: no interstitial,
// and the home screen pays three times the match's gold.
TEST_F(EndGame, TripleGoldIsPaidThreeTimesWithNoInterstitial) {
  save.gold = 50;
  save.playTime = 4;
  save.starRate = 5;
  save.gameMode[0].top = 0;  // the interstitial rule would hold but for the video
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 0));
  Seconds(1.2);
  player()->point_gold = 6;
  gm()->StopGameByTimeOut();
  UntilButtons();
  for (int i = 0; i < 2000 && !MaxManager::Ins->isRewardedVideoAvailable(); ++i) engine->Step();
  ASSERT_TRUE(MaxManager::Ins->isRewardedVideoAvailable());
  const int inters = DataLoader::gameSave->amountInter;
  ASSERT_TRUE(UiTest::Press("obj_BtnX3Gold_TimeOut"));
  Seconds(HouseAdSettings::Current().rewardedSeconds + 0.5);
  ASSERT_TRUE(UiTest::Press("BtnCloseAd"));
  Frames(2);
  Popup_EndGame& p = *popup();
  EXPECT_TRUE(p.isVideoAds);
  EXPECT_EQ(DataLoader::gameSave->goldIcrease, 18);
  EXPECT_EQ(Text(p.txt_Gold_TimeOut), "18");
  EXPECT_FALSE(Active(p.obj_BtnX3Gold_TimeOut));

  Ref<GUIManager> matchGui(gui());
  ASSERT_TRUE(UiTest::Press("obj_Home_TimeOut"));
  EXPECT_TRUE(!matchGui || matchGui->isChangeForm) << "home at once, with no interstitial on the way";
  EXPECT_FALSE(matchGui && p.SafetyRunning());
  ASSERT_TRUE(NextScene(matchGui.get()));
  EXPECT_EQ(DataLoader::gameSave->gold, 50 + 18);
  EXPECT_EQ(DataLoader::gameSave->amountInter, inters + 1) << "the video counts, no interstitial";
}

// Home pressed with the interstitial rule holding, 10 seconds after the last
// interstitial's stamp: the facade refuses and the scene changes at once,
// nothing stamped or counted.
TEST_F(EndGame, AnInterstitialRefusedTenSecondsAfterTheStampGoesHomeAtOnce) {
  save.playTime = 4;
  save.starRate = 5;
  save.gameMode[0].top = 0;
  save.timeShowInter = DateTime::Now().AddSeconds(-10).ToString();
  const std::string stamp = save.timeShowInter;
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 0));
  Seconds(1.2);
  gm()->StopGameByTimeOut();
  UntilButtons();
  for (int i = 0; i < 2000 && !MaxManager::Ins->isInterstitialReady(); ++i) engine->Step();
  const int inters = DataLoader::gameSave->amountInter;
  Ref<GUIManager> matchGui(gui());
  ASSERT_TRUE(UiTest::Press("obj_Home_TimeOut"));
  EXPECT_TRUE(!matchGui || matchGui->isChangeForm);
  EXPECT_FALSE(popup() && popup()->SafetyRunning());
  EXPECT_FALSE(MaxManager::Ins->IsShowingFullScreenAd());
  EXPECT_EQ(DataLoader::gameSave->amountInter, inters);
  EXPECT_EQ(DataLoader::gameSave->timeShowInter, stamp);
}

// An interstitial that shows and never reports back: the safety countdown
// changes the scene four seconds (game time) after the request, once.
TEST_F(EndGame, TheSafetyCountdownLeavesFourSecondsAfterASilentInterstitial) {
  save.playTime = 4;
  save.starRate = 5;
  save.gameMode[0].top = 0;
  save.timeShowInter = DateTime::Now().AddSeconds(-120).ToString();
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 0));
  Seconds(1.2);
  gm()->StopGameByTimeOut();
  UntilButtons();
  for (int i = 0; i < 2000 && !MaxManager::Ins->isInterstitialReady(); ++i) engine->Step();
  ASSERT_TRUE(MaxManager::Ins->isInterstitialReady());
  Ref<GUIManager> matchGui(gui());
  ASSERT_TRUE(UiTest::Press("obj_Home_TimeOut"));
  EXPECT_TRUE(popup()->SafetyRunning());
  EXPECT_TRUE(MaxManager::Ins->IsShowingFullScreenAd());
  EXPECT_EQ(DataLoader::gameSave->amountInter, 1) << "stamped and counted as it showed";
  Seconds(3.8);
  ASSERT_TRUE(matchGui);
  EXPECT_FALSE(matchGui->isChangeForm);
  Seconds(0.4);
  EXPECT_TRUE(!matchGui || matchGui->isChangeForm);
}

}  // namespace
