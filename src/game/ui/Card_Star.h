#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;

// One star of the rating popup: its index, and the lit look shown over the
// unlit one once it is chosen or a higher star is.
class Card_Star : public Component {
 public:
  int idCard = 0;
  Ref<GameObject> obj_StarOn;
};
