#pragma once

#include "engine/core/MathTypes.h"
#include "engine/core/Tween.h"

// Moves the local position (for UI widgets: the anchored position) from `from` to `to`.
class TweenPosition : public Tween {
 public:
  Vector3 from{0, 0, 0};
  Vector3 to{0, 0, 0};
  bool worldSpace = false;

 protected:
  void OnUpdate(float f, bool isFinished) override;
};
