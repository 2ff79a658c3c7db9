#pragma once

#include "engine/core/AlphaTarget.h"
#include "engine/core/Tween.h"

// Fades the object's opacity from `from` to `to`: of the components on the
// object that have an alpha, the highest-ranked (the first of equals).
class TweenAlpha : public Tween {
 public:
  float from = 1.0f;
  float to = 1.0f;

 protected:
  void OnUpdate(float f, bool isFinished) override;

 private:
  AlphaTarget* Target();
};
