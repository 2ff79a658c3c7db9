#pragma once

#include "game/services/HouseAdSettings.h"

// House ads that fill after `latencySeconds` and never fail to show; a
// rewarded video runs two seconds.
inline void UseQuickHouseAds(double latencySeconds = 0.3) {
  HouseAdSettings ads = HouseAdSettings::Current();
  ads.loadLatencySeconds = latencySeconds;
  ads.fillRate = 1.0;
  ads.displayFailureRate = 0.0;
  ads.rewardedSeconds = 2.0;
  ads.fillNothing = false;
  HouseAdSettings::SetCurrent(ads);
}
