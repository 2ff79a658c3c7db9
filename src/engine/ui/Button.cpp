/*
 * Works out a button's state afresh on each query, from its own flags and the CanvasGroups above
 * it.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(transform());
}

Button::State Button::state() const {
  if (!IsInteractable()) return State::Disabled;
  return pressed_ ? State::Pressed : State::Normal;
}

Graphic* Button::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Button::Click() {
  // Counted first, so a listener reading clickCount sees this click included.
  ++clickCount_;
  onClick.Invoke();
}
