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
//
// The finger is read every frame but steers in the fixed steps, and the two
// need not line up (a frame may run no step, or two). So a press is kept, with
// where it landed, until the next step takes it: that step starts the drag
// there and counts the finger as down even if it has already lifted.
class TouchRotateSingle : public Component {
 public:
  bool dragging = false;
  Vector3 center{0.0f};     // screen point where the drag began
  Vector3 direction{0.0f};  // last pointer offset from the centre
  // (offset.x, 0, offset.y); zero until the first drag, kept after release.
  static inline Vector3 eulerRotation{0.0f};

  // The finger is down as a joystick (its press did not land on a widget).
  // In a fixed step: down now, or pressed since the step before; elsewhere:
  // down now.
  static bool IsHolding();
  // Forgets the steering and the finger (a new match or test starts clean).
  static void ResetShared();

  void Awake() override;
  void FixedUpdate() override;
  // Reads the frames that run no fixed step.
  void Update() override;
  void OnDisable() override;

 private:
  // Notes once a frame a press that came in it: where, and whether on a widget.
  static void ReadFrame();
  // Takes, once a fixed step, what the finger did since the step before.
  static void ReadStep();
  static void ForgetFinger();

  static inline int64_t frameRead_ = -1;
  static inline double stepRead_ = -1.0;
  // A press no step has taken yet.
  static inline bool pressWaiting_ = false;
  static inline Vector3 pressAt_{0.0f};
  static inline bool pressOnWidget_ = false;
  // What the current step saw.
  static inline bool stepPressed_ = false;
  static inline bool stepHeld_ = false;
};
