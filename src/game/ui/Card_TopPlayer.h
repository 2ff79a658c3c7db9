#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;
class Image;
class Label;

// One row of the Raroza VI standings on the in-match display.
class Card_TopPlayer : public Component {
 public:
  int idCard = 0;
  int idPlayer = 0;  // the character's table index
  Ref<Image> img_BG;
  Ref<Label> txt_IDTop;  // "#1"
  Ref<Image> icon_Kill;
  Ref<Label> txt_X;
  Ref<Label> txt_KillCount;
  Ref<Label> txt_Name;
  Ref<Label> txt_Reward;
  Ref<GameObject> obj_All;  // the row as shown or hidden
};
