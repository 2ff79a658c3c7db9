#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

// A press target. onClick runs when the pointer comes up over the button it
// went down on; sliding off and letting go elsewhere, or dragging a scroll
// view, cancels. The button needs a raycast-target graphic on itself or a
// child to be hit at all.
class Button : public Component {
 public:
  enum class State { Normal, Pressed, Disabled };

  UiEvent<> onClick;
  bool interactable = true;
  // What the renderer tints for the state; the object's own graphic when unset.
  Ref<Graphic> targetGraphic;

  // interactable, active and enabled, and no CanvasGroup above says otherwise.
  bool IsInteractable() const;
  // Held down by the pointer, which is over it.
  bool isPressed() const { return pressed_; }
  State state() const;
  Graphic* graphic() const;
  // Times onClick ran.
  int64_t clickCount() const { return clickCount_; }

  void OnDisable() override { pressed_ = false; }

 private:
  friend class EventSystem;
  void Click();

  bool pressed_ = false;
  int64_t clickCount_ = 0;
};
