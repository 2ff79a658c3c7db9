#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/ui/PopupBase.h"

class GameObject;
class Image;
class Label;
class Transform;

// The second life offered to a fallen user in Survival and Dudire Dide: for
// gold (only before any counted revive) or for a rewarded video, under a
// countdown that stands still while the game is paused (so while the video
// plays). Declining or letting the countdown run out closes it, and closing
// without a revive runs onCancel, which ends the match.
class Popup_Revive : public PopupBase {
 public:
  static constexpr const char* kTemplate = "Popup/Popup_Revive";
  static constexpr int kTime = 5;
  static constexpr const char* kInterPlace = "TimeoutRevive";

  int time = kTime;
  int goldRevive = 50;
  Ref<Label> txt_Time, txt_Gold;
  Ref<GameObject> obj_BtnGold, obj_BtnVideoAds;
  std::function<void()> onOk;  // not used
  std::function<void()> onCancel;
  bool isFirebase_Click = false;
  Sprite sprite_BtnOn, sprite_BtnOff;
  Ref<Image> img_BtnVideoAds;

  void Update() override;
  void Show() override;
  void Close(bool hideForm) override;

  void BtnOk();
  void BtnVideoAds();
  void BtnClose();
  void ShowInter(bool isBackHome);

  // The price of a revive for a rank.
  static int PriceFor(int rank) { return rank * 50 + 50; }
  // The gold button shows when the gold covers the price and no revive has been counted yet.
  static bool GoldOffered(int gold, int price, int isRebornCount) { return gold >= price && isRebornCount <= 0; }
  // "Survival", "Dudire Dide", or "Error" for a mode outside the save's records.
  static std::string ModeName();

  static GameObject& Build(Transform* parent);

 private:
  Routine CountTime();
  // The first press of an offer button in this showing is reported, by mode.
  void ReportClick(bool gold);
  // The video was asked for and neither its close nor its error has come.
  bool waitingVideo_ = false;
  bool videoSeen_ = false;
  double videoGoneAt_ = -1.0;
  RoutineHandle countdown_;
};
