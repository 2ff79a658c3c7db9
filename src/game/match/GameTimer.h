#pragma once

#include "engine/core/Component.h"

// The match clock of the in-match display. The countdown itself comes with
// the clock code; the death delay reads the time left.
class GameTimer : public Component {
 public:
  float timeCount = 0.0f;  // seconds left in a Raroza VI match
};
