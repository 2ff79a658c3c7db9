#pragma once

#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/ui/PopupBase.h"

class Card_Color;
class Card_Weapon;
class GameObject;
class Image;
class Label;
class RectTransform;
class Transform;
class TweenAlpha;
struct GameSave;
struct GameTuning;

// The weapon shop: pages through the weapon chain with a turning preview,
// buys a weapon with gold or unlocks it by videos once the one before it is
// owned, unlocks skins by video, paints the custom skin from the palette and
// equips a weapon in a skin. Paged by its arrows or by dragging the preview.
class Popup_Weapon : public PopupBase {
 public:
  static constexpr const char* kTemplate = "Popup/Popup_Weapon";
  static constexpr const char* kVideoWeapon = "Unlock Weapon";
  static constexpr const char* kVideoSkin = "Unlock Skin";
  static constexpr int kSkinOnView = 2;  // the skin a newly obtained weapon gets
  static constexpr float kSelectY_Custom = -740.0f, kSelectY = -450.0f;

  int idWeaponView = 0;
  int idWeapon_Skin = 0;
  int idWeapon_Color = 0;
  int idWeaponEquippedSort = 0;
  std::vector<int> listIDWeaponSort;

  Ref<Label> txt_NameWeapon, txt_CostUnlock, txt_Info, txt_AmountVideoAds, txt_UnlockByAds, txt_Select;
  Ref<Card_Weapon> weaponMain;
  std::vector<Ref<Card_Weapon>> list_SkinWeapon;
  std::vector<Ref<Card_Color>> list_ColorCur, list_ColorCustom;
  Ref<GameObject> obj_TextLock, obj_BtnBuy, obj_BtnVideoAds, obj_ListSkin, obj_ListColor, obj_BtnSelect,
      obj_BtnUnlockSkin, obj_TableColors;
  std::string sprite_BtnOn = "button_orange", sprite_BtnOff = "button_gray";
  Ref<Image> img_BtnVideoAds, img_BtnVideoAds2, img_BtnBuy;
  Ref<Label> txt_Buy;
  // The shop's own gold counter and the red flash over it.
  Ref<Label> txt_Gold;
  Ref<TweenAlpha> twn_Alpha_Gold;
  Color color_BtnOn_Buy{1.0f}, color_BtnOff_Buy{0.55f, 0.55f, 0.6f, 1.0f};
  Color color_TextOn_Buy{1.0f}, color_TextOff_Buy{0.85f, 0.85f, 0.85f, 1.0f};

  void Show() override;
  void Update() override;

  void BtnLeft();
  void BtnRight();
  void BtnUnlock();
  void BtnVideoAds_Unlock();
  void BtnVideoAds_Unlock_Skin();
  void BtnSelect();
  void BtnClose();
  void BtnSelectSkin(Card_Weapon& card);
  void BtnClickColor(Card_Color& card);
  void BtnChooseColor(Card_Color& card);

  void Redraw();
  void RedrawSkin();
  // The buy button shows its on colour (the weapon before it is owned).
  bool BuyButtonOn() const;

  // The weapon the shop opens on and its skin: the equipped ones, or the one
  // after the best owned weapon in skin 2 while the home screen's tip shows.
  static std::pair<int, int> OpeningView(const GameTuning& tuning, const GameSave& save, int idWeaponBest,
                                         bool tipShown);
  // Unlocks weapon n when its watched videos reached the need and the one
  // before it is owned; true when it did.
  static bool AutoUnlock(const GameTuning& tuning, GameSave& save, int n);
  // Owned weapons, then those next by video, then the rest, each in id order
  // (unlocking on the way those whose videos are already watched).
  static std::vector<int> SortOrder(const GameTuning& tuning, GameSave& save);

  // The area a drag pages over (the large preview).
  Ref<RectTransform> dragArea;

 private:
  void ViewAt(int position);
  void SelectSlot(int slot);
  void Unlocked(int n, const char* type);
  void Equip(int n, int skin);
  void TrackDrag();

  float nextVideoCheck_ = 0.0f;
  bool videoLookDone_ = false;
  bool dragging_ = false;
  float dragFromX_ = 0.0f;
};
