#pragma once

#include "engine/core/MathTypes.h"
#include "engine/core/Tween.h"

// Scales the local scale from `from` to `to`.
class TweenScale : public Tween {
 public:
  Vector3 from{1, 1, 1};
  Vector3 to{1, 1, 1};

 protected:
  void OnUpdate(float f, bool isFinished) override;
};
