#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Button;
class GameObject;
class Image;
class Label;
class ModelPreview;
class RectTransform;
class Transform;
class CharSkin_Save;
struct Data_CharSkin;

// One card of the character skin shop: a skin's picture and whether it is
// owned, worn or locked; pressing it previews the skin. A card built without
// an entry is the coming-soon placeholder of an empty tab.
class Item_Skin : public Component {
 public:
  static constexpr const char* kTemplate = "Popup/Item_Skin";
  // The card's size in its list, and the placeholder's (as wide as the shop's list).
  static constexpr float kWidth = 290.0f, kHeight = 236.0f;
  static constexpr float kCommingWidth = 920.0f, kCommingHeight = 500.0f;

  const Data_CharSkin* data = nullptr;
  CharSkin_Save* data_player = nullptr;
  bool isComming = false;
  Ref<Transform> trans_3D;
  Ref<ModelPreview> preview;  // the turning model on trans_3D
  Ref<Image> img_IconSkin;
  Ref<GameObject> locked, unlocked, selected, comming;
  Ref<Label> txt_unlocked, txt_comming, txt_name;
  Ref<RectTransform> rect_obj;
  Ref<Button> btn_obj;

  // Shows `entry` (its save record found by keyID, the card named after its id).
  void Init(const Data_CharSkin& entry);
  // The coming-soon placeholder.
  void Init();
  // Locked, owned or worn, from the save.
  void ReInit();
  void Selected();

  static GameObject& Build(Transform* parent);

 private:
  void BuildPreview();
};
