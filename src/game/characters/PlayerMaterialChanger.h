#pragma once

#include "engine/core/Component.h"

// The home screen's colour arrows for the user's character.
class PlayerMaterialChanger : public Component {
 public:
  int currentIndex = 0;

  void leftButton();
  void rightButton();
  void ChangeMat();
};
