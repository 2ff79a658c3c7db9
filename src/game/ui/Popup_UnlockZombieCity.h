#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/ui/PopupBase.h"

class GameObject;
class Image;
class Transform;

// Opened by the locked Dudire Dide button: a video opens Dudire Dide now;
// without one it opens by itself twelve minutes after the tutorial.
class Popup_UnlockZombieCity : public PopupBase {
 public:
  static constexpr const char* kTemplate = "Popup/Popup_UnlockZombieCity";
  static constexpr const char* kVideoEvent = "Unlock Dudire Dide By Ads";

  Sprite sprite_BtnOn, sprite_BtnOff;
  Ref<Image> img_BtnVideoAds;
  bool isFirebase_Click = false;

  void Show() override;

  void BtnVideoAds_Unlock();
  void BtnClose();

  static GameObject& Build(Transform* parent);

 private:
  Routine LookOfVideoButton();
};
