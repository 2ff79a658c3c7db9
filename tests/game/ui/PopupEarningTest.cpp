// The offline earning: the amount by the seconds and the rank, the home
// button's 20-second rule, its gauge, and collecting, plainly or six times
// over for a video watched in the house ad network, pressed with the pointer.

#include "game/ui/Popup_Earning.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTest.h"
#include "support/MatchScene.h"
#include "support/QuickHouseAds.h"

namespace {

TEST(EarningRules, OneGoldPerTwentySecondsUpToTheRankCap) {
  struct Case {
    int64_t seconds;
    int rank;
    int gold;
  };
  for (const Case& c : {Case{19, 0, 0}, Case{20, 0, 1}, Case{600, 0, 30}, Case{7200, 0, 50}, Case{1000, 4, 50},
                        Case{7200, 4, 150}, Case{-40, 0, 0}, Case{int64_t{1} << 40, 1000000000, 357913941}}) {
    EXPECT_EQ(Popup_Earning::Amount(c.seconds, 50, c.rank), c.gold) << c.seconds << " s at rank " << c.rank;
  }
  EXPECT_EQ(Popup_Earning::Cap(50, 4), 150);
}

class Earning : public MatchScene {
 protected:
  bool Home(int rank = 0) {
    save.rank = rank;
    save.gold = 100;
    if (!BootInto(FormUI::FormGamePlay_1, false)) return false;
    Seconds(1.2);
    return true;
  }
  // The earning so far, as a network check and the running count leave it.
  void Earned(int base, int playing) {
    gm()->timeEarning_Base = base;
    gm()->timeEarning_Playing = playing;
  }
  Popup_Earning* popup() const { return dynamic_cast<Popup_Earning*>(gui()->popup_Earning.get()); }
  bool Open() const { return popup() && popup()->isOpened; }
  GameSave& saved() const { return *DataLoader::gameSave; }
  FormGamePlay& form() const { return *gui()->formGamePlay; }
  int Posts(const std::string& event) const {
    std::ifstream in(folder / "data" / "analytics.jsonl");
    int n = 0;
    for (std::string l; std::getline(in, l);) n += l.find("\"" + event + "\"") != std::string::npos;
    return n;
  }
};

// 19 seconds open nothing; from 20 the button opens the popup with its figures.
TEST_F(Earning, TheButtonOpensFromTwentySeconds) {
  ASSERT_TRUE(Home());
  Earned(0, 19);
  ASSERT_TRUE(UiTest::Press("obj_OfflineEarning"));
  EXPECT_FALSE(Open());
  Earned(0, 20);
  ASSERT_TRUE(UiTest::Press("obj_OfflineEarning"));
  ASSERT_TRUE(Open());
  EXPECT_EQ(popup()->txt_Gold_Collect->text, "1");
  EXPECT_EQ(popup()->txt_Gold_X3->text, "6");
  EXPECT_EQ(Posts("show_earning_offer"), 1);
}

// A fresh save's two hours at rank 0 fill the gauge to the cap of 50;
// collecting pays 50, stamps the collection and empties the gauge; the
// second collection counts only the seconds since the first.
TEST_F(Earning, CollectingTwiceCountsFromTheFirstCollection) {
  ASSERT_TRUE(Home());
  Earned(600, 0);
  Seconds(1.1);
  EXPECT_NEAR(form().img_Core_OfflineEarning->fillAmount(), 30.0f / 50.0f, 1e-6f) << "30 of 50";
  EXPECT_EQ(form().txt_Gold_OfflineEarning->text, "30");

  Earned(7200, 0);
  ASSERT_TRUE(UiTest::Press("obj_OfflineEarning"));
  ASSERT_TRUE(Open());
  EXPECT_EQ(popup()->txt_Gold_Collect->text, "50");
  EXPECT_EQ(popup()->txt_Gold_X3->text, "300");
  ASSERT_TRUE(UiTest::Press("BtnCollect"));
  EXPECT_FALSE(Open());
  EXPECT_EQ(saved().gold, 150);
  EXPECT_EQ(gm()->timeEarning_Base, 0);
  EXPECT_LE(gm()->timeEarning_Playing, 1);
  EXPECT_EQ(saved().timeOfflineEarning, DateTime::Now().ToString());
  EXPECT_EQ(form().img_Core_OfflineEarning->fillAmount(), 0.0f);
  EXPECT_EQ(form().txt_Gold_OfflineEarning->text, "0");

  UiTest::Press("obj_OfflineEarning");
  EXPECT_FALSE(Open()) << "nothing has piled up yet";
  Seconds(21.0);
  ASSERT_TRUE(UiTest::Press("obj_OfflineEarning"));
  ASSERT_TRUE(Open());
  EXPECT_EQ(popup()->txt_Gold_Collect->text, "1");
  ASSERT_TRUE(UiTest::Press("BtnCollect"));
  EXPECT_EQ(saved().gold, 151);
}

// At rank 4 the cap is 150, so 1000 seconds give 50, or 300 for a video
// watched to its end; the popup closes with the video.
TEST_F(Earning, AVideoPaysSixTimesTheAmount) {
  UseQuickHouseAds();
  ASSERT_TRUE(Home(4));
  Earned(1000, 0);
  ASSERT_TRUE(UiTest::Press("obj_OfflineEarning"));
  ASSERT_TRUE(Open());
  Seconds(1.1);
  EXPECT_EQ(popup()->txt_Gold_Collect->text, "50");
  EXPECT_EQ(popup()->img_BtnVideoAds->sprite.name, "button_orange") << "a video is ready";
  ASSERT_TRUE(UiTest::Press("BtnX3Reward"));
  Frames(2);
  ASSERT_TRUE(UiTest::FindActive("HouseAd_Rewarded", [](GameObject&) { return true; }));
  Seconds(2.3);
  ASSERT_TRUE(UiTest::Press("BtnCloseAd"));
  Frames(2);
  EXPECT_FALSE(Open());
  EXPECT_EQ(saved().gold, 400);
  EXPECT_EQ(saved().amountVideo, 1);
  EXPECT_EQ(gm()->timeEarning_Base, 0);
  EXPECT_EQ(form().txt_Gold->text, "400");
  EXPECT_EQ(Posts("show_earning_offer_click"), 1);
  EXPECT_EQ(Posts("ad_video_finish"), 1);
}

// Closed without collecting: nothing paid, the seconds keep counting.
TEST_F(Earning, ClosingKeepsTheEarning) {
  ASSERT_TRUE(Home());
  Earned(7200, 0);
  ASSERT_TRUE(UiTest::Press("obj_OfflineEarning"));
  ASSERT_TRUE(UiTest::Press("BtnClose"));
  EXPECT_FALSE(Open());
  EXPECT_EQ(saved().gold, 100);
  EXPECT_EQ(gm()->timeEarning_Base, 7200);
}

}  // namespace
