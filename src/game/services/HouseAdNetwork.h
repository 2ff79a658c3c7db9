#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/services/AdNetwork.h"
#include "game/services/HouseAdSettings.h"

// The game's own ad network, standing in on the desktop for a phone's ad
// SDK: one ad per format loads after a latency and fills at a rate, both
// from its settings, and its ads run in the game's window (drawn by the
// screens from what this network says is showing). It draws from a random
// stream of its own, so an ad never moves a seeded match. Time is whatever
// Tick is given: real seconds in the window, the fixed frame clock headless.
class HouseAdNetwork : public AdNetwork {
 public:
  HouseAdNetwork(HouseAdSettings settings, uint64_t seed);

  void Initialize(const std::string& sdkKey, std::function<void()> onInitialised) override;
  void Load(AdFormat format, const std::string& adUnit) override;
  bool IsReady(AdFormat format, const std::string& adUnit) const override;
  void Show(AdFormat format, const std::string& adUnit) override;
  void CreateBanner(const std::string& adUnit, const Color& background) override;
  void SetBannerShown(const std::string& adUnit, bool shown) override;
  void Tick(double now) override;

  // The full-screen ad on screen, for drawing it.
  struct Showing {
    AdFormat format = AdFormat::Rewarded;
    uint32_t creative = 0;   // picks what the ad promotes
    double secondsLeft = 0;  // rewarded: until the reward; interstitial: until it may be skipped
    double progress = 0;     // 0..1 of that time
    bool rewarded = false;   // the reward has been given
    bool canClose = false;   // closing now loses nothing
  };
  std::optional<Showing> showing() const;
  // The banner strip is up (created, loaded and shown), and what it promotes.
  bool bannerVisible() const;
  uint32_t bannerCreative() const { return banner_.creative; }
  const Color& bannerBackground() const { return bannerBackground_; }

  // The person in front of the ad. Closing a rewarded video before its end
  // gives up the reward; an interstitial closes only once it may be skipped.
  void PressClose();
  void PressCreative();
  // The rewarded video stands still (while the person is asked whether to give it up).
  void HoldVideo(bool held);

  const HouseAdSettings& settings() const { return settings_; }
  // Takes effect from the next load.
  void SetFillNothing(bool fillNothing) { settings_.fillNothing = fillNothing; }

 private:
  enum class State { Empty, Loading, Ready, Showing };
  struct Slot {
    State state = State::Empty;
    std::string adUnit;
    double due = 0;  // Loading: when the load answers
    uint32_t creative = 0;
    double shownAt = 0;
    double heldAt = -1;  // >= 0 while the video stands still
    bool rewarded = false;
  };
  struct Pending {
    AdFormat format;
    AdEvent event;
    std::string adUnit;
    int code;
  };

  Slot& SlotOf(AdFormat format);
  const Slot& SlotOf(AdFormat format) const;
  void Resolve(AdFormat format, Slot& slot);
  void Queue(AdFormat format, AdEvent event, const std::string& adUnit, int code = 0);
  // Seconds the showing ad must run before it may close without loss.
  double RunSeconds(AdFormat format) const;
  // Seconds the ad has run, held time left out.
  double Elapsed(const Slot& slot) const;

  HouseAdSettings settings_;
  Random random_;
  double now_ = 0;
  std::function<void()> onInitialised_;
  bool initialising_ = false;
  Slot interstitial_, rewarded_, banner_;
  bool bannerCreated_ = false;
  bool bannerShown_ = false;
  Color bannerBackground_{0, 0, 0, 1};
  std::vector<Pending> pending_;
};
