#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/GameEnums.h"

class GameObject;
class Image;
class Label;

// One Dudire Dide upgrade card: the property's icon, what its level does
// now, and the buy button with the next level's price, or the maximum mark.
class Card_Property : public Component {
 public:
  int id = 0;
  Property type = Property::ShieldTime;
  Ref<Image> icon;
  Ref<Label> txt_Value;
  Ref<Label> txt_Cost;
  Ref<Image> img_Button;
  Ref<GameObject> obj_BtnBuy;
  Ref<GameObject> obj_Max;
};
