#pragma once

#include "engine/core/AlphaTarget.h"
#include "engine/core/Tween.h"

// Fades the object's opacity from `from` to `to`: the first component on
// the object that has an alpha.
class TweenAlpha : public Tween {
 public:
  float from = 1.0f;
  float to = 1.0f;

 protected:
  void OnUpdate(float f, bool isFinished) override;

 private:
  AlphaTarget* Target();
};
