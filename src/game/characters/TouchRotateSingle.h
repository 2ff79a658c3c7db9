#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

// The floating joystick: wherever the finger goes down is the centre, and the
// offset of the held finger from it, laid on the ground, is the steering
// direction every character reads from eulerRotation.
class TouchRotateSingle : public Component {
 public:
  bool dragging = false;
  Vector3 center{0.0f};     // screen point where the drag began
  Vector3 direction{0.0f};  // last pointer offset from the centre
  // (offset.x, 0, offset.y); zero until the first drag, kept after release.
  static inline Vector3 eulerRotation{0.0f};

  void FixedUpdate() override;
};
