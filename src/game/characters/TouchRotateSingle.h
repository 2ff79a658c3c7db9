#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

// The floating joystick: wherever the finger goes down is the centre, and the
// offset of the held finger from it, laid on the ground, is the steering
// direction every character reads from eulerRotation.
//
// A press that lands on a widget (the pause button, a popup) is the widget's:
// it neither steers nor counts as a held finger.
class TouchRotateSingle : public Component {
 public:
  bool dragging = false;
  Vector3 center{0.0f};     // screen point where the drag began
  Vector3 direction{0.0f};  // last pointer offset from the centre
  // (offset.x, 0, offset.y); zero until the first drag, kept after release.
  static inline Vector3 eulerRotation{0.0f};

  // The finger is down as a joystick: held, and the press did not land on a widget.
  static bool IsHolding();
  // Forgets the steering and the last press (a new match or test starts clean).
  static void ResetShared();

  void FixedUpdate() override;
  // Also looks at the press here: a frame may run no fixed step at all.
  void Update() override;
  void OnDisable() override;

 private:
  // Notes once per frame whether a press that came this frame landed on a widget.
  static void ReadPress();
  static inline bool pressOnWidget_ = false;
  static inline int64_t pressFrame_ = -1;
};
