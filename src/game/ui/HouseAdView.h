#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

class Button;
class GameObject;
class HouseAdNetwork;
class Image;
class Label;
struct GameTuning;

// Draws the house ad network's ads above every form and popup, at phone
// proportions: the rewarded video (creative, countdown, progress bar, close
// button and the give-up question), the interstitial (creative and a skip
// button after a few seconds) and the banner strip at the bottom on black.
// The creatives promote the game's own catalogue (the costume sets and the
// three modes) with the game's art. It only reads the network's state; its
// buttons are the person's presses on the ad.
class HouseAdView : public Component {
 public:
  // What one ad promotes.
  struct Creative {
    std::string sprite;
    std::string title;
    std::string line;
    std::string action;
    Color accent;
  };
  static std::vector<Creative> Creatives(const GameTuning& catalogue);

  // The view on a root canvas of its own over everything, kept across scene loads.
  static HouseAdView& Build(const GameTuning& catalogue);
  static constexpr int kSortingOrder = 100;
  // The banner strip's height in canvas units: the share of the screen the
  // match keeps free for it at the bottom.
  static constexpr float kBannerHeight = 1920.0f / 2560.0f * 207.0f;

  Ref<GameObject> obj_Rewarded, obj_GiveUp, obj_Interstitial, obj_Banner;

  void LateUpdate() override;

  // The person's presses.
  void BtnCloseAd();
  void BtnKeepWatching();
  void BtnGiveUp();
  void BtnSkipAd();
  void BtnCreative();

 private:
  struct CreativeWidgets {
    Ref<Image> background, picture;
    Ref<Label> title, line, action;
  };
  static HouseAdNetwork* Network();
  void Paint(CreativeWidgets& widgets, uint32_t creative);
  void AskGiveUp(bool asking);

  std::vector<Creative> creatives_;
  CreativeWidgets rewarded_, interstitial_, banner_;
  Ref<Label> txt_AdCountdown, txt_SkipIn;
  Ref<Image> img_AdProgress, img_CloseFace;
  Ref<GameObject> obj_SkipIn, obj_BtnSkipAd;
  bool asking_ = false;

  friend struct HouseAdViewLayout;
};
