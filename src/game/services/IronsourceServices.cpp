/*
 * Carries ad requests from game code to the adapter and the adapter's reports back to the caller's
 * callbacks. A request stores its callbacks in members, and the On... notifications run them
 * later, so one set per kind of ad is held at a time. For a rewarded video, a stored close
 * callback marks a video in progress and isEndVideoReward tells whether its reward was handled.
 * One-shot callbacks are moved out of their member before they run, so a callback may ask for
 * another ad without its new callbacks being wiped.
 */
#include "game/services/IronsourceServices.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/data/DataLoader.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MaxManager.h"

namespace {

// The facade's steps go on without an adapter, with a warning, as the game
// plays on when an SDK is missing.
MaxManager* Adapter() {
  if (!MaxManager::Ins) Log::Warning("IronsourceServices: no MaxManager");
  return MaxManager::Ins;
}

// A Windows desktop build shows no interstitials and no banner.
#if defined(_WIN32)
constexpr bool kWindowsBuild = true;
#else
constexpr bool kWindowsBuild = false;
#endif

}  // namespace

// A second instance leaves `me` alone and is not destroyed; Start turns it away instead.
void IronsourceServices::Awake() {
  if (me != nullptr && me != this) return;
  me = this;
}

void IronsourceServices::Start() {
  // A second facade does nothing.
  if (me != this) return;
  SceneManager::DontDestroyOnLoad(gameObject());
  // Starts the ad network. The adapter ignores a repeated OnStart, so a facade created later does
  // not start it twice.
  if (MaxManager* ads = Adapter()) ads->OnStart();
}

// Only the registered instance clears the pointer; destroying a duplicate leaves the live facade
// reachable.
void IronsourceServices::OnDestroy() {
  if (me == this) me = nullptr;
}

// Tests the pointer itself rather than going through Adapter, so asking often without an adapter
// does not fill the log with warnings.
bool IronsourceServices::isLoadVideoSuccess() const {
  return MaxManager::Ins && MaxManager::Ins->isRewardedVideoAvailable();
}

void IronsourceServices::OnCallShowVideo(const std::string& placement_name, const std::string& nameEvent,
                                         std::function<void()> callBackSuccessRewardVideo,
                                         std::function<void()> callBackSuccessCloseVideo,
                                         std::function<void()> OnCallBackError) {
  try {
    // This path stores nothing: the callbacks run directly, amountInter is not raised and
    // resetTimeVideoAds is not called.
    if (Application::isEditor()) {
      if (callBackSuccessRewardVideo) callBackSuccessRewardVideo();
      if (callBackSuccessCloseVideo) callBackSuccessCloseVideo();
      return;
    }
    MaxManager* ads = MaxManager::Ins;
    if (ads && ads->isRewardedVideoAvailable()) {
      if (FireBaseManager::me) FireBaseManager::me->post_event_ad_video(nameEvent);
      // The flag and both callbacks are set before the show call, so a notification that arrives
      // during it already finds this video's state and not the last one's.
      isEndVideoReward = false;
      OnCallBackSuccessRewardedVideo = std::move(callBackSuccessRewardVideo);
      // The wrapper is stored even when the caller passed no close callback, so a non-empty member
      // can stand for "a video is in progress". resetTimeVideoAds is looked up when the video
      // closes, not when it is requested.
      OnCallBackSuccessCloseVideo = [this, close = std::move(callBackSuccessCloseVideo)] {
        if (close) close();
        if (resetTimeVideoAds) resetTimeVideoAds();
      };
      ads->Show_Reward_Ads(placement_name);
      return;
    }
    if (OnCallBackError) OnCallBackError();
  } catch (const std::exception& e) {
    Log::Error(std::string("IronsourceServices: the rewarded video request failed: ") + e.what());
    if (OnCallBackError) OnCallBackError();
  }
}

// The order matters: RewardStep takes a set isEndVideoReward as "already rewarded", and EndStep
// sets it. Swapped, no reward would be handed out.
void IronsourceServices::OnRewardedVideoRewarded() {
  RewardStep();
  EndStep();
}

// Counts the video and hands out its reward once: a second notification for
// the same video finds it rewarded already and does nothing more.
void IronsourceServices::RewardStep() {
  const bool first = !isEndVideoReward;
  isEndVideoReward = true;
  // With no close callback stored there is no video in progress, so a stray notification is
  // neither counted nor paid.
  if (!first || !OnCallBackSuccessCloseVideo) return;
  if (DataLoader::gameSave) DataLoader::gameSave->amountInter += 1;
  if (OnCallBackSuccessRewardedVideo) {
    // Moved to a local first, so the running function stays alive if the callback requests another
    // video and refills the member. The explicit null is needed because a moved-from std::function
    // is not guaranteed to be empty.
    auto reward = std::move(OnCallBackSuccessRewardedVideo);
    OnCallBackSuccessRewardedVideo = nullptr;
    reward();
  }
}

void IronsourceServices::EndStep() {
  Log::Info("=================================RewardedVideoAdEndedEvent");
  isEndVideoReward = true;
}

// Needs the reward first. Emptying the member before the call also makes a second close report for
// the same video do nothing.
void IronsourceServices::OnRewardedVideoClosed() {
  if (!isEndVideoReward || !OnCallBackSuccessCloseVideo) return;
  auto close = std::move(OnCallBackSuccessCloseVideo);
  OnCallBackSuccessCloseVideo = nullptr;
  close();
}

void IronsourceServices::OnCallShowInterstitialAdsPlace(const std::string& place_name,
                                                        std::function<void(bool)> callback_show_success,
                                                        std::function<void()> callback_endSuccess,
                                                        std::function<void()> callback_endFaild) {
  (void)place_name;
  // Comes before the stamp is read, so an unreadable timeShowInter cannot throw in the editor or
  // on Windows.
  if (Application::isEditor() || kWindowsBuild) {
    if (callback_endFaild) callback_endFaild();
    return;
  }
  const std::string stamp = DataLoader::gameSave ? DataLoader::gameSave->timeShowInter : std::string();
  std::optional<DateTime> last = DateTime::Parse(stamp);
  if (!last) throw std::runtime_error("timeShowInter is not a date in the form dd/MM/yyyy HH:mm:ss: \"" + stamp + "\"");
  // With a stamp of 12:00:00, a request at 12:00:20 gives 20 and is held back, while one at
  // 12:00:30 gives 30 and goes on. The stamp is only read in this function, not written.
  totalSeconds = (DateTime::Now() - *last).TotalSeconds();
  // A stamp in the future (the clock was set back) holds nothing back.
  if (totalSeconds >= 0 && totalSeconds < kInterstitialSpacing) {
    if (callback_endFaild) callback_endFaild();
    return;
  }
  MaxManager* ads = Adapter();
  if (ads && ads->isInterstitialReady()) {
    ads->ShowInterstitial();
    onCallBackShowInters = std::move(callback_endSuccess);
    onCallBackShowInterSuccess = std::move(callback_show_success);
    return;
  }
  // The caller gets its failure now; the load is for a later request.
  if (ads) ads->LoadInterstitial();
  if (callback_endFaild) callback_endFaild();
}

void IronsourceServices::OnInterstitialDisplayed() {
  if (!onCallBackShowInterSuccess) return;
  auto shown = std::move(onCallBackShowInterSuccess);
  onCallBackShowInterSuccess = nullptr;
  shown(true);
}

// The show callback learns of the failure, but the end callback is not run; it stays stored until
// another shown interstitial replaces it. A fresh load follows.
void IronsourceServices::OnInterstitialDisplayFailed() {
  if (onCallBackShowInterSuccess) {
    auto shown = std::move(onCallBackShowInterSuccess);
    onCallBackShowInterSuccess = nullptr;
    shown(false);
  }
  if (MaxManager* ads = Adapter()) ads->LoadInterstitial();
}

void IronsourceServices::OnInterstitialHidden() {
  // The next load is asked for before the callback runs, so it goes out whatever the callback
  // does.
  if (MaxManager* ads = Adapter()) ads->LoadInterstitial();
  // Kept: the next shown interstitial replaces it. Run from a copy, as it
  // may ask for the next one.
  if (std::function<void()> done = onCallBackShowInters) done();
}

void IronsourceServices::OnCallShowBannerPlaceName(const std::string& placeName) {
  (void)placeName;
  if (kWindowsBuild) return;
  Log::Warning("?????? IronsourceServices_OnCallShowBannerPlaceName");
  Log::Warning("?????? IronsourceServices_OnCallShowBannerPlaceName_displayBanner");
  if (MaxManager* ads = Adapter()) ads->ShowBanner();
}

void IronsourceServices::OnCallHidenBanner() {
  if (MaxManager* ads = Adapter()) ads->HideBanner();
}
