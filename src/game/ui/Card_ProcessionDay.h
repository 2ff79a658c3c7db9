#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;
class Label;

// One day of a Dudire Dide block on the end screen: its label and whether
// it was survived or lost.
class Card_ProcessionDay : public Component {
 public:
  int idCard = 0;
  Ref<Label> txt_Day;
  Ref<GameObject> obj_Win;
  Ref<GameObject> obj_Lose;

  // Shows the survived mark, the lost mark or neither.
  void SetMarks(bool won, bool lost);
};
