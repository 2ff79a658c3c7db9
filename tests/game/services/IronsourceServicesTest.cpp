// The advertising facade against the house ad network, in the booted game:
// requests go through IronsourceServices, the ads run on the headless clock
// and the pointer presses the ad's own buttons.

#include "game/services/IronsourceServices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTest.h"
#include "game/services/HouseAdNetwork.h"
#include "game/services/HouseAdSettings.h"
#include "game/services/MaxManager.h"
#include "game/ui/HouseAdView.h"
#include "support/LogCapture.h"
#include "support/MatchScene.h"

namespace {

using json = nlohmann::json;

constexpr double kLatency = 0.5;
constexpr double kVideoSeconds = 3.0;
constexpr double kSkipSeconds = 2.0;

// What a caller's callbacks saw, in order.
struct Calls {
  std::vector<std::string> order;
  int Count(const std::string& what) const {
    int n = 0;
    for (const std::string& o : order) n += o == what;
    return n;
  }
};

class AdFacade : public MatchScene {
 protected:
  void SetUp() override {
    MatchScene::SetUp();
    HouseAdSettings ads;
    ads.loadLatencySeconds = kLatency;
    ads.fillRate = 1.0;
    ads.loadFailureCodes = {204, -1009};
    ads.displayFailureRate = 0.0;
    ads.rewardedSeconds = kVideoSeconds;
    ads.interstitialSkipSeconds = kSkipSeconds;
    ads.fillNothing = false;
    HouseAdSettings::SetCurrent(ads);
  }
  void TearDown() override {
    Application::SetEditor(false);
    MatchScene::TearDown();
  }

  // The home arena with the ads started; with fill, one ad of each format loaded.
  bool Boot(bool fillNothing = false) {
    HouseAdSettings ads = HouseAdSettings::Current();
    ads.fillNothing = fillNothing;
    HouseAdSettings::SetCurrent(ads);
    if (!BootInto(FormUI::FormGamePlay_1, false)) return false;
    Seconds(kLatency + 0.2);
    return IronsourceServices::me && MaxManager::Ins && MaxManager::Ins->houseNetwork();
  }

  IronsourceServices& facade() { return *IronsourceServices::me; }
  HouseAdNetwork& network() { return *MaxManager::Ins->houseNetwork(); }
  static bool Shown(const char* name) {
    return UiTest::FindActive(name, [](GameObject&) { return true; });
  }

  void RequestVideo(Calls& calls, const std::string& nameEvent = "X3 Gold") {
    facade().OnCallShowVideo(
        "", nameEvent, [&calls] { calls.order.push_back("reward"); }, [&calls] { calls.order.push_back("close"); },
        [&calls] { calls.order.push_back("error"); });
  }
  void RequestInterstitial(Calls& calls) {
    facade().OnCallShowInterstitialAdsPlace(
        "Reopen", [&calls](bool shown) { calls.order.push_back(shown ? "shown" : "not shown"); },
        [&calls] { calls.order.push_back("end"); }, [&calls] { calls.order.push_back("failed"); });
  }
  void StampInterstitial(double secondsAgo) {
    DataLoader::gameSave->timeShowInter = (DateTime::Now() - TimeSpan::FromSeconds(secondsAgo)).ToString();
  }

  std::vector<json> Events(const std::string& name) const {
    std::vector<json> out;
    std::ifstream in(folder / "data" / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      json j = json::parse(line);
      if (j.value("event", "") == name) out.push_back(j["params"]);
    }
    return out;
  }
  static int Lines(const LogCapture& log, const std::string& prefix) {
    int n = 0;
    for (const auto& [level, text] : log.lines) n += text.rfind(prefix, 0) == 0;
    return n;
  }
};

}  // namespace

// A video watched to its end: the close button first asks whether to give
// up and the video waits meanwhile; at its end the reward comes (once, even
// when the network says so twice), the close comes when the person closes
// it, and the next video is on its way.
TEST_F(AdFacade, CompletedVideoRewardsOnceThenClosesAndLoadsTheNext) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(facade().isLoadVideoSuccess());
  gm()->timeVideoAds = 100;
  const int inters = DataLoader::gameSave->amountInter;
  Calls calls;
  RequestVideo(calls, "X3 Gold");
  EXPECT_TRUE(calls.order.empty());
  ASSERT_EQ(Events("ad_video").size(), 1u);
  EXPECT_EQ(Events("ad_video")[0]["type"], "X3 Gold");
  Frames(2);
  ASSERT_TRUE(Shown("HouseAd_Rewarded"));
  EXPECT_FALSE(facade().isLoadVideoSuccess()) << "the shown video is spent";

  // Half way, the person presses close and thinks better of it.
  Seconds(kVideoSeconds / 2);
  ASSERT_TRUE(UiTest::Press("BtnCloseAd"));
  EXPECT_TRUE(Shown("HouseAd_GiveUp"));
  Seconds(kVideoSeconds);  // the video stands still while asking
  EXPECT_TRUE(calls.order.empty());
  ASSERT_TRUE(UiTest::Press("BtnKeepWatching"));
  EXPECT_FALSE(Shown("HouseAd_GiveUp"));

  Seconds(kVideoSeconds / 2 + 0.2);
  EXPECT_EQ(calls.order, std::vector<std::string>{"reward"});
  EXPECT_EQ(DataLoader::gameSave->amountInter, inters + 1);
  EXPECT_TRUE(Shown("HouseAd_Rewarded")) << "the video stays up until it is closed";
  // The network says it again: no second reward.
  facade().OnRewardedVideoRewarded();
  EXPECT_EQ(calls.Count("reward"), 1);
  EXPECT_EQ(DataLoader::gameSave->amountInter, inters + 1);

  ASSERT_TRUE(UiTest::Press("BtnCloseAd"));
  Frames(2);
  EXPECT_EQ(calls.order, (std::vector<std::string>{"reward", "close"}));
  EXPECT_EQ(gm()->timeVideoAds, 0);
  EXPECT_FALSE(Shown("HouseAd_Rewarded"));
  EXPECT_FALSE(Shown("HouseAd_GiveUp"));
  Seconds(kLatency + 0.2);
  EXPECT_TRUE(facade().isLoadVideoSuccess()) << "the next video loads after a close";
  EXPECT_EQ(calls.Count("error"), 0);
}

// Given up before its end: none of the caller's callbacks runs, the reward
// is lost, and a new video is asked for.
TEST_F(AdFacade, VideoClosedBeforeItsEndRunsNoCallback) {
  ASSERT_TRUE(Boot());
  gm()->timeVideoAds = 100;
  Calls calls;
  RequestVideo(calls);
  Seconds(kVideoSeconds / 3);
  ASSERT_TRUE(UiTest::Press("BtnCloseAd"));
  ASSERT_TRUE(UiTest::Press("BtnGiveUp"));
  Seconds(kVideoSeconds + kLatency + 0.2);
  EXPECT_TRUE(calls.order.empty());
  EXPECT_EQ(gm()->timeVideoAds, 100);
  EXPECT_FALSE(Shown("HouseAd_Rewarded"));
  EXPECT_TRUE(facade().isLoadVideoSuccess());
}

// The development editor grants at once, reward before close, and posts nothing.
TEST_F(AdFacade, EditorGrantsTheVideoAtOnce) {
  ASSERT_TRUE(Boot());
  Application::SetEditor(true);
  Calls calls;
  RequestVideo(calls);
  EXPECT_EQ(calls.order, (std::vector<std::string>{"reward", "close"}));
  Frames(2);
  EXPECT_FALSE(Shown("HouseAd_Rewarded"));
  EXPECT_TRUE(Events("ad_video").empty());
}

// Filling nothing: no video (only the error callback runs, nothing is
// posted), no interstitial (the failed callback runs in the same call), no
// banner; and the rewarded load is asked again every 5 seconds until one
// fills.
TEST_F(AdFacade, NetworkThatFillsNothing) {
  LogCapture log;
  ASSERT_TRUE(Boot(true));
  EXPECT_FALSE(facade().isLoadVideoSuccess());
  Calls video;
  RequestVideo(video);
  EXPECT_EQ(video.order, std::vector<std::string>{"error"});
  EXPECT_TRUE(Events("ad_video").empty());

  StampInterstitial(60);
  Calls inter;
  RequestInterstitial(inter);
  EXPECT_EQ(inter.order, std::vector<std::string>{"failed"});
  Frames(2);
  EXPECT_FALSE(Shown("HouseAd_Interstitial"));
  EXPECT_FALSE(Shown("HouseAd_Banner"));
  EXPECT_FALSE(facade().isLoadedBanner);

  // Retries: at each 5 seconds plus the load's own latency.
  const int failed = Lines(log, "Rewarded ad failed to load with error code: 204");
  EXPECT_GE(failed, 1);
  Seconds(3 * (5.0 + kLatency));
  EXPECT_EQ(Lines(log, "Rewarded ad failed to load with error code: 204"), failed + 3);
  network().SetFillNothing(false);
  Seconds(5.0 + kLatency + 0.2);
  EXPECT_EQ(Lines(log, "Rewarded ad loaded"), 1);
  EXPECT_TRUE(facade().isLoadVideoSuccess());
  const int after = Lines(log, "Rewarded ad failed to load");
  Seconds(12);
  EXPECT_EQ(Lines(log, "Rewarded ad failed to load"), after) << "no retry once one has filled";
}

// The 30-second spacing, measured from the save's stamp.
TEST_F(AdFacade, InterstitialSpacing) {
  ASSERT_TRUE(Boot());
  struct Case {
    double secondsAgo;
    bool shows;
  };
  for (const Case& c : {Case{10, false}, Case{0, false}, Case{29, false}, Case{30, true}, Case{-3600, true}}) {
    SCOPED_TRACE(c.secondsAgo);
    ASSERT_TRUE(MaxManager::Ins->isInterstitialReady());
    StampInterstitial(c.secondsAgo);
    Calls calls;
    RequestInterstitial(calls);
    EXPECT_NEAR(facade().totalSeconds, c.secondsAgo, 1.0);  // the stamp keeps whole seconds
    Frames(2);
    EXPECT_EQ(Shown("HouseAd_Interstitial"), c.shows);
    EXPECT_EQ(calls.order, c.shows ? std::vector<std::string>{"shown"} : std::vector<std::string>{"failed"});
    if (c.shows) {
      Seconds(kSkipSeconds + 0.1);
      ASSERT_TRUE(UiTest::Press("BtnSkipAd"));
      Seconds(kLatency + 0.2);
    }
  }
}

// A shown interstitial tells its caller as it appears (so the caller's stamp
// holds the next one back), can be skipped only after its seconds, and
// ends with the finished callback and the next one loading.
TEST_F(AdFacade, ShownInterstitialReportsAtOnceAndEndsOnSkip) {
  ASSERT_TRUE(Boot());
  StampInterstitial(60);
  Calls calls;
  RequestInterstitial(calls);
  EXPECT_TRUE(calls.order.empty()) << "nothing runs in the request itself";
  Frames(2);
  ASSERT_TRUE(Shown("HouseAd_Interstitial"));
  EXPECT_EQ(calls.order, std::vector<std::string>{"shown"});
  EXPECT_FALSE(Shown("BtnSkipAd"));
  EXPECT_TRUE(Shown("obj_SkipIn"));
  platform->PressBack();  // the back key does not skip it early either
  Frames(2);
  EXPECT_TRUE(Shown("HouseAd_Interstitial"));

  Seconds(kSkipSeconds);
  ASSERT_TRUE(UiTest::Press("BtnSkipAd"));
  Frames(2);
  EXPECT_EQ(calls.order, (std::vector<std::string>{"shown", "end"}));
  EXPECT_FALSE(Shown("HouseAd_Interstitial"));
  Seconds(kLatency + 0.2);
  EXPECT_TRUE(MaxManager::Ins->isInterstitialReady());
}

// No interstitial loaded: one is asked for and the failed callback runs at once.
TEST_F(AdFacade, InterstitialWithNoneLoadedAsksForOne) {
  ASSERT_TRUE(Boot());
  StampInterstitial(60);
  Calls first;
  RequestInterstitial(first);
  Frames(2);
  ASSERT_TRUE(UiTest::Press("BtnCreative")) << "the creative takes a press";
  Seconds(kSkipSeconds + 0.1);
  ASSERT_TRUE(UiTest::Press("BtnSkipAd"));
  ASSERT_FALSE(MaxManager::Ins->isInterstitialReady()) << "the next one is still loading";

  Calls second;
  RequestInterstitial(second);
  EXPECT_EQ(second.order, std::vector<std::string>{"failed"});
  Seconds(kLatency + 0.2);
  EXPECT_TRUE(MaxManager::Ins->isInterstitialReady());
}

TEST_F(AdFacade, MalformedStampIsAnErrorForTheCaller) {
  ASSERT_TRUE(Boot());
  DataLoader::gameSave->timeShowInter = "yesterday";
  Calls calls;
  EXPECT_THROW(RequestInterstitial(calls), std::runtime_error);
  EXPECT_TRUE(calls.order.empty());
}

// The banner asked for at start-up shows once loaded, at the bottom on
// black, with no control of the match under it; hiding it takes it away.
TEST_F(AdFacade, BannerShowsAtTheBottomClearOfTheHud) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true));
  Seconds(kLatency + 0.2);
  EXPECT_TRUE(facade().isLoadedBanner);
  ASSERT_TRUE(Shown("HouseAd_Banner"));
  const auto* strip = UiTest::FindWidget<RectTransform>("HouseAd_Banner");
  ASSERT_TRUE(strip);
  const float top = strip->canvasRect().yMax();
  EXPECT_NEAR(strip->canvasRect().yMin(), 0.0f, 0.5f);
  for (Button* button : gui()->formGamePlay->gameObject().GetComponentsInChildren<Button>()) {
    auto* rt = static_cast<RectTransform*>(&button->transform());
    // The home screen's buttons wait below the screen during the match.
    if (rt->canvasRect().yMax() <= 0.0f) continue;
    EXPECT_GE(rt->canvasRect().yMin(), top) << button->gameObject().name << " sits under the banner";
  }
  facade().OnCallHidenBanner();
  Frames(2);
  EXPECT_FALSE(Shown("HouseAd_Banner"));
  EXPECT_FALSE(MaxManager::Ins->isBannerShowing);
}
