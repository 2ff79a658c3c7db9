// The revive offer to a fallen user in a real Survival match: its price and
// buttons, each way of answering it, and the countdown, pressed with the pointer.

#include "game/ui/Popup_Revive.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/DateTime.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTest.h"
#include "game/services/HouseAdNetwork.h"
#include "support/MatchScene.h"
#include "support/QuickHouseAds.h"

namespace {

TEST(ReviveRules, PriceAndGoldButton) {
  EXPECT_EQ(Popup_Revive::PriceFor(0), 50);
  EXPECT_EQ(Popup_Revive::PriceFor(2), 150);
  EXPECT_TRUE(Popup_Revive::GoldOffered(150, 150, 0));
  EXPECT_FALSE(Popup_Revive::GoldOffered(149, 150, 0));
  EXPECT_FALSE(Popup_Revive::GoldOffered(1000, 150, 1)) << "gold only before any counted revive";
}

class Revive : public MatchScene {
 protected:
  void SetUp() override {
    MatchScene::SetUp();
    // Videos and interstitials that fill at once; a video runs two seconds.
    UseQuickHouseAds();
    // The last interstitial long ago, so the spacing rule lets one show.
    save.timeShowInter = DateTime::Now().AddSeconds(-3600).ToString();
  }
  Popup_Revive* offer() const { return gui() ? dynamic_cast<Popup_Revive*>(gui()->popup_Revive.get()) : nullptr; }
  bool OfferOpen() const { return offer() && offer()->isOpened; }
  static bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
  GameSave& saved() const { return *DataLoader::gameSave; }
  // The user falls; steps until the offer opens after the death delay (false if it never does).
  bool Fall() {
    CharacterBase* by = bots().front();
    for (int i = 0; i < 100 && player()->Hp > 0; ++i) player()->ReceiveDamage(by, 1);
    for (int i = 0; i < 300 && !OfferOpen() && !gm()->isGameEnded; ++i) engine->Step();
    return OfferOpen();
  }
  bool Boot() {
    if (!BootInto(FormUI::FormGamePlay_1, true, 1)) return false;
    Seconds(1.5);
    return MaxManager::Ins->isRewardedVideoAvailable() && MaxManager::Ins->isInterstitialReady();
  }
  bool InterstitialShowing() const {
    const auto ad = MaxManager::Ins->houseNetwork()->showing();
    return ad && ad->format == AdFormat::Interstitial;
  }
};

// Rank 2 pays 150, and 150 gold is enough; after the gold revive only the
// video is offered, however much gold there is; after the video revive the
// next fall ends the match with no offer.
TEST_F(Revive, GoldThenVideoThenTheEnd) {
  save.rank = 2;
  save.gold = 150;
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(Fall());
  EXPECT_EQ(offer()->txt_Gold->text, "150");
  EXPECT_EQ(offer()->txt_Time->text, "5");
  EXPECT_FALSE(gui()->indicatorCanvas->activeSelf());
  ASSERT_TRUE(Shown(offer()->obj_BtnGold));
  ASSERT_TRUE(UiTest::Press("obj_BtnGold"));
  EXPECT_FALSE(OfferOpen());
  EXPECT_EQ(saved().gold, 0);
  EXPECT_GT(player()->Hp, 0);
  EXPECT_EQ(player()->isRebornCount, 1);
  EXPECT_FALSE(gm()->isGameEnded);
  EXPECT_TRUE(gui()->indicatorCanvas->activeSelf());

  Seconds(1.0);
  saved().gold = 5000;
  ASSERT_TRUE(Fall());
  EXPECT_FALSE(Shown(offer()->obj_BtnGold));
  EXPECT_TRUE(Shown(offer()->obj_BtnVideoAds));
  ASSERT_TRUE(UiTest::Press("obj_BtnVideoAds"));
  // The countdown stands while the video plays.
  const int time = offer()->time;
  Seconds(1.5);
  EXPECT_EQ(offer()->time, time);
  EXPECT_TRUE(OfferOpen());
  Seconds(0.8);
  ASSERT_TRUE(UiTest::Press("BtnCloseAd"));
  Frames(2);
  EXPECT_FALSE(OfferOpen());
  EXPECT_FALSE(GUIManager::isPause);
  EXPECT_GT(player()->Hp, 0);
  EXPECT_TRUE(player()->isReborn_VideoAds);
  EXPECT_EQ(saved().amountVideo, 1);

  Seconds(1.0);
  EXPECT_FALSE(Fall());
  EXPECT_TRUE(gm()->isGameEnded) << "no third life";
}

// A video closed before its end revives nothing: the offer goes on counting.
TEST_F(Revive, AVideoClosedEarlyLeavesTheOfferRunning) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(Fall());
  ASSERT_TRUE(UiTest::Press("obj_BtnVideoAds"));
  Seconds(0.5);
  ASSERT_TRUE(UiTest::Press("BtnCloseAd"));
  ASSERT_TRUE(UiTest::Press("BtnGiveUp"));
  Seconds(0.5);
  EXPECT_TRUE(OfferOpen());
  EXPECT_FALSE(GUIManager::isPause) << "the game and the countdown go on";
  EXPECT_LE(player()->Hp, 0);
  const int time = offer()->time;
  Seconds(1.1);
  EXPECT_LT(offer()->time, time);
}

// Declining ends the match at once with no interstitial; the countdown run
// out (5, 4, 3, 2, 1, 0: six seconds) ends it with one at "TimeoutRevive".
TEST_F(Revive, DeclineShowsNoInterstitialTheTimeOutDoes) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(Fall());
  const int inters = saved().amountInter;
  ASSERT_TRUE(UiTest::Press("BtnClose"));
  EXPECT_FALSE(OfferOpen());
  EXPECT_TRUE(gm()->isGameEnded);
  Frames(3);
  EXPECT_FALSE(InterstitialShowing());
  EXPECT_EQ(saved().amountInter, inters);
}

TEST_F(Revive, TheTimeOutShowsAnInterstitial) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(Fall());
  const int inters = saved().amountInter;
  const std::string stamp = saved().timeShowInter;
  Seconds(5.8);
  EXPECT_TRUE(OfferOpen()) << "still open at 0";
  EXPECT_EQ(offer()->txt_Time->text, "0");
  Seconds(0.4);
  EXPECT_FALSE(OfferOpen());
  EXPECT_TRUE(gm()->isGameEnded);
  Frames(3);
  EXPECT_TRUE(InterstitialShowing());
  EXPECT_EQ(saved().amountInter, inters + 1);
  EXPECT_NE(saved().timeShowInter, stamp);
}

}  // namespace
