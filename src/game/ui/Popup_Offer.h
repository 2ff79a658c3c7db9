#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/ui/PopupBase.h"

class GameObject;
class Image;
class Label;
class ModelPreview;
class RectTransform;
class Transform;

// Now and then on the home screen: one locked skin, a higher skin of the
// worn weapon or a character skin available by video, for one video. The
// video button is there at once; the way out only after two seconds.
class Popup_Offer : public PopupBase {
 public:
  static constexpr const char* kTemplate = "Popup/Popup_Offer";
  static constexpr const char* kWeaponEvent = "Unlock Skin By Offer";
  static constexpr const char* kCharSkinEvent = "Unlock CharSkin By Offer";
  static constexpr float kDeclineDelay = 2.0f;

  bool isSkinWeapon = true;
  int idWeaponView = 0;
  int idWeapon_Skin = 0;
  int idCharSkin = 0;
  Ref<RectTransform> tran_3D;  // where the skin is pictured
  Ref<ModelPreview> preview;   // its turning model there
  Ref<Label> txt_Title, txt_Des;
  Ref<GameObject> obj_BtnLoseIt, obj_BtnVideoAds;
  Ref<Image> img_BtnVideoAds;
  Sprite sprite_BtnOn, sprite_BtnOff;
  bool isFirebase_Click = false;

  void Show() override;

  void BtnVideoAds_Unlock();
  void BtnClose();

  // The video's reward and close steps for each kind of offer.
  static void RewardWeaponSkin(int idWeapon, int skin);
  static void CloseWeaponSkin(int idWeapon, int skin);
  static void RewardCharSkin(int id);
  static void CloseCharSkin(int id);

  static GameObject& Build(Transform* parent);

 private:
  void ShowWeaponSkin();
  void ShowCharSkin();
  Routine LookOfVideoButton();
};
