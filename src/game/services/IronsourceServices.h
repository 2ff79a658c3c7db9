#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

// The advertising facade: every rewarded video, interstitial and banner goes
// through it. It keeps the caller's callbacks, holds interstitials 30
// seconds apart and turns the adapter's notifications into those callbacks.
// Every operation goes to the adapter, MaxManager. One live instance kept
// across scene loads.
class IronsourceServices : public Component {
 public:
  static inline IronsourceServices* me = nullptr;
  // Seconds an interstitial holds the next one back.
  static constexpr double kInterstitialSpacing = 30.0;

  bool isLoadedBanner = false;
  bool isEndVideoReward = false;
  std::function<void()> OnCallBackSuccessRewardedVideo;
  std::function<void()> OnCallBackSuccessCloseVideo;
  std::function<void()> onCallBackShowInters;
  std::function<void(bool)> onCallBackShowInterSuccess;
  double totalSeconds = 0;
  // The facade's own last step after a rewarded video's close callback:
  // resets the match controller's timeVideoAds (wired by the start-up scene).
  std::function<void()> resetTimeVideoAds;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // A rewarded video is ready to show.
  bool isLoadVideoSuccess() const;
  // Inside the editor the reward and the close run at once; with a video
  // ready it shows and the reward runs when the network grants it, the close
  // when the video is hidden after that; with none, the error runs at once.
  void OnCallShowVideo(const std::string& placement_name, const std::string& nameEvent,
                       std::function<void()> callBackSuccessRewardVideo,
                       std::function<void()> callBackSuccessCloseVideo, std::function<void()> OnCallBackError);
  // Shows an interstitial unless one was stamped less than 30 seconds ago or
  // none is loaded (then callback_endFaild runs at once). When it shows,
  // callback_show_success(true) runs as it appears and callback_endSuccess
  // when it is closed; a display failure gives callback_show_success(false).
  // Throws std::runtime_error when the save's timeShowInter is not a date.
  void OnCallShowInterstitialAdsPlace(const std::string& place_name, std::function<void(bool)> callback_show_success,
                                      std::function<void()> callback_endSuccess,
                                      std::function<void()> callback_endFaild);
  void OnCallShowBannerPlaceName(const std::string& placeName);
  void OnCallHidenBanner();

  // From the adapter, as the network reports.
  void OnRewardedVideoRewarded();
  void OnRewardedVideoClosed();
  void OnInterstitialDisplayed();
  void OnInterstitialDisplayFailed();
  void OnInterstitialHidden();

 private:
  void RewardStep();
  void EndStep();
};
