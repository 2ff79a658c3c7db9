#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/services/AdNetwork.h"

class HouseAdNetwork;

// The one piece of code that talks to the ad network: rewarded video,
// interstitial and banner, each with the ad unit of the platform chosen by
// isIOS. It turns the network's notifications into the facade's steps. One
// live instance, kept across scene loads.
class MaxManager : public Component {
 public:
  static inline MaxManager* Ins = nullptr;

  bool isBannerShowing = false;
  bool recieveReward = false;
  bool isIOS = false;
  // The house network's random stream; set before OnStart for a repeatable run.
  uint64_t seed = 0;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Starts the network; called once by the facade.
  void OnStart();
  bool isRewardedVideoAvailable() const;
  // What the video buttons show: a rewarded video can play now (always so in
  // the development editor, where videos are granted at once).
  static bool VideoReadyOrEditor();
  bool isInterstitialReady() const;
  void LoadRewardedAd();
  void LoadInterstitial();
  bool Show_Reward_Ads(const std::string& placement);
  void ShowInterstitial();
  void ShowBanner();
  void HideBanner();

  // Puts another network behind the adapter; only before OnStart.
  void UseNetwork(std::unique_ptr<AdNetwork> network);
  AdNetwork* network() const { return network_.get(); }
  // The house network when that is the one in use (the screens draw its ads).
  HouseAdNetwork* houseNetwork() const { return house_; }
  // A rewarded video or an interstitial covers the screen.
  bool IsShowingFullScreenAd() const;

 private:
  void OnSdkInitialised();
  bool ShowRewardedAd();
  Routine LoadRewardedAdLater(double seconds);
  std::string Unit(AdFormat format) const;

  std::unique_ptr<AdNetwork> network_;
  HouseAdNetwork* house_ = nullptr;
  bool started_ = false;
};
