#pragma once

#include <string>

#include "engine/core/Component.h"

// The advertising facade: every video, interstitial and banner goes through
// it. One live instance kept across scene loads.
class IronsourceServices : public Component {
 public:
  static inline IronsourceServices* me = nullptr;

  bool isLoadedBanner = false;
  bool isBannerShowing = false;

  void Awake() override;
  void OnDestroy() override;
  void OnCallShowBannerPlaceName(const std::string& placeName);
  void OnCallHidenBanner();
};
