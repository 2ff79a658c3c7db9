#pragma once

#include "engine/core/Component.h"

// Switches its object off (isDisable) or destroys it `lifeTime` seconds after
// each activation.
class DestroyObj : public Component {
 public:
  int lifeTime = 1;
  bool isDisable = false;

  void OnEnable() override;
};
