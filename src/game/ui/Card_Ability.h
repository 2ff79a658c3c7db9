#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/GameEnums.h"

class Image;
class Label;
struct Data_Ability;

// The ability on offer: its picture, name and what it does.
class Card_Ability : public Component {
 public:
  Ability ability_Type = Ability::None;
  Ref<Image> icon;
  Ref<Label> txt_Name, txt_Des;

  void Fill(const Data_Ability& ability);
};
