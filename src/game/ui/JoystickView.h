#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;
class RectTransform;
class TouchRotateSingle;

// The floating joystick drawn under the finger while it steers in a match:
// the base where the finger went down, the knob where it is now, held to the
// base's rim. It only reads the joystick; steering stays with TouchRotateSingle.
class JoystickView : public Component {
 public:
  // Canvas units from the base's centre to where the knob stops.
  static constexpr float kReach = 130.0f;

  Ref<TouchRotateSingle> joystick;
  Ref<RectTransform> obj_Base;
  Ref<RectTransform> obj_Knob;

  void LateUpdate() override;

  // Adds the view under `canvas`, reading `joystick`.
  static JoystickView& Build(RectTransform& canvas, TouchRotateSingle& joystick);
};
