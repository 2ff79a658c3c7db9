#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/ui/PopupBase.h"

class CharSkin_Save;
class GameObject;
class Image;
class Item_Skin;
class Label;
class RectTransform;
class ScrollView;
class Transform;
struct Data_CharSkin;

// The character skin shop: hats, shields, pants and sets in four tabs. A
// card pressed is tried on the home character standing above the shop;
// a locked skin is bought for gold or, once, lent for one match by a video;
// an owned one is worn or taken off (back to the plain body, skin 0).
class Popup_CharacterSkin : public PopupBase {
 public:
  static constexpr const char* kTemplate = "Popup/Popup_CharacterSkin";
  static constexpr const char* kVideoEvent = "Unlock CharSkin";
  static inline Popup_CharacterSkin* Instance = nullptr;

  std::vector<int> listIDCharSkinNone, listIDCharSkinHat, listIDCharSkinPants, listIDCharSkinShield, listIDCharSkinSet;
  bool isID = false;
  const Data_CharSkin* data_selected = nullptr;
  CharSkin_Save* data_player_selected = nullptr;
  int index = 0;
  std::vector<Ref<GameObject>> label_container;
  std::vector<Ref<Image>> label_tabs, label_tabs_Icon;
  Ref<RectTransform> hat_container, hair_container, short_container, outfit_container;
  std::string obj_item;  // the card template
  Ref<GameObject> obj_label_buy, obj_label_select, btn_ads, obj_1Time;
  Ref<Label> txt_price, txt_select, txt_des;
  Ref<ScrollView> scroll_rect;
  Ref<Image> bt_equip;
  Sprite equip, unequip;
  Color tab_select{0, 0, 0, 0};
  Color tab_un_select{0, 0, 0, 0.5f};
  Color icon_select{1, 1, 1, 1};
  Color icon_un_select{1, 1, 1, 0.3f};
  Color un_equip_color{0.35686275f, 0.36862746f, 0.3882353f, 1};
  Color equip_color{0.8980392f, 0.49411765f, 0.12941177f, 1};
  // Every card, in the order they were built.
  std::vector<Ref<Item_Skin>> cards;

  void Awake() override;
  void OnDestroy() override;
  void Show() override;
  void Close(bool hideForm) override;

  void PickTab(int tab);
  void Unlock_Gold();
  void Unlock_Ads();
  void Equip();
  void BtnClose();
  // The open list one page up (-1) or down (+1).
  void BtnScroll(int direction);
  void SelectItem(const Data_CharSkin* data, CharSkin_Save* data_player);

  // Puts each catalogue index into the list of its type; an iOS build shows
  // no set marked HideOnIOS.
  void SortByType(const std::vector<Data_CharSkin>& catalogue, bool isIOS);
  // The tab that holds skin `id`; none when no list holds it.
  std::optional<int> TabOf(int id) const;
  // "10% Move Speed".
  static std::string BonusText(const Data_CharSkin& skin);

  static GameObject& Build(Transform* parent);

 private:
  void BuildCards();
  void ReInitCards();
  void RefreshEquipButton();
  void ShowOnHomeCharacter(int id);
  // Equips skin `id` in the save and on the home character.
  void Wear(int id);
  RectTransform* Container(int tab) const;
  const std::vector<int>* List(int tab) const;
};
