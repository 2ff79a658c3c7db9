#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/ui/PopupBase.h"

class GameManager;
class GameObject;
class Image;
class Label;
class Transform;

// The gold that piled up since the last collection, one per 20 seconds up
// to a cap that grows with the rank: collected as it is, or six times over
// after a rewarded video. Opened from the home screen's offline-earning button.
class Popup_Earning : public PopupBase {
 public:
  static constexpr const char* kTemplate = "Popup/Popup_Earning";
  static constexpr const char* kVideoEvent = "X3 Gold Offline Earning";
  static constexpr const char* kGoldEvent = "OfflineEarning";
  static constexpr int kSecondsPerGold = 20;
  static constexpr int kCapPerRank = 25;
  static constexpr int kVideoTimes = 6;

  Ref<Label> txt_Gold_Collect;
  Ref<Label> txt_Gold_X3;
  Ref<Image> img_BtnVideoAds;
  Sprite sprite_BtnOn, sprite_BtnOff;
  bool isFirebase_Click = false;

  void Show() override;

  void BtnCollect();
  void BtnX3Reward();
  void BtnClose();

  // The seconds of earning so far: the network's offline span and the
  // seconds counted while running.
  static int64_t Seconds(const GameManager& gm);
  static int Cap(int goldEarningMax, int rank);
  // One gold per 20 seconds, never past the cap.
  static int Amount(int64_t seconds, int goldEarningMax, int rank);
  // The gold on offer now, from the match controller and the save.
  static int AmountNow();

  static GameObject& Build(Transform* parent);

 private:
  Routine Display();
  // Both ways of collecting: the gold in, the counters back to 0, the
  // collection stamped now and saved.
  static void Collect(int gold);
  // The home screen's gold and its emptied gauge.
  static void RefreshHome();
};
