#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

// Draws the object's graphic again behind itself, shifted by +-distance on
// both axes in `color`: the dark rim that keeps text legible on busy art.
class Outline : public Component {
 public:
  Color color{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 distance{2.0f, 2.0f};  // canvas units
};
