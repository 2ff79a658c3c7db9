#pragma once

#include <filesystem>
#include <vector>

// How the game's own ad network behaves on the desktop, read from
// assets/house_ads.json: how long an ad takes to load, how often one fills,
// the error codes a failed load reports, how long the ads run, and a switch
// that makes it fill nothing (also --no-ad-fill), so the no-ad paths can be
// played on purpose.
struct HouseAdSettings {
  double loadLatencySeconds = 1.5;
  double fillRate = 0.9;  // 0..1, each load draws once
  // A failed load reports one of these, drawn at random; a "fill nothing"
  // network always the first (no fill).
  std::vector<int> loadFailureCodes{204};
  double displayFailureRate = 0.0;  // 0..1, each show draws once
  int displayFailureCode = -4205;
  double rewardedSeconds = 15.0;         // the video runs this long before its reward
  double interstitialSkipSeconds = 5.0;  // the skip button shows after this long
  bool fillNothing = false;

  // Reads `file`; throws std::runtime_error naming the file and the key when
  // it is missing, damaged or a value breaks its rule.
  static HouseAdSettings Load(const std::filesystem::path& file);
  static constexpr const char* kFileName = "house_ads.json";

  // The values the network starts with; the defaults above until Load or SetCurrent.
  static const HouseAdSettings& Current();
  static void SetCurrent(HouseAdSettings settings);
};
