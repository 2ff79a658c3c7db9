#pragma once

#include "engine/core/Component.h"

// The overlay that holds a paused match until the screen is touched (shown
// when the app loses the focus during a match).
class TouchToResume : public Component {
 public:
  void Update() override;
  void BtnResume();

 private:
  void Resume();
};
