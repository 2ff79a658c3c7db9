#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"

class RectTransform;

// Helpers for tests and the autopilot: find widgets by the names the game
// gives them, and press buttons the way a finger does.
class UiTest {
 public:
  // The first active object of that name (loaded scenes, in hierarchy order)
  // that holds a T; null when there is none.
  template <class T>
  static T* FindWidget(std::string_view name) {
    GameObject* go = FindActive(name, [](GameObject& g) { return g.GetComponent<T>() != nullptr; });
    return go ? go->GetComponent<T>() : nullptr;
  }
  static GameObject* FindActive(std::string_view name, const std::function<bool(GameObject&)>& accept);

  // Presses the named button at its centre. On the headless platform, and
  // between frames, this scripts the pointer down and up and steps two
  // frames; otherwise it taps through the EventSystem at once. Either way
  // the press goes through the hit test, so a covered or clipped button is
  // not pressed. Returns whether that button's onClick ran.
  static bool Press(std::string_view name);
  // A down and up at a point in screen pixels, the same way.
  static void Tap(Vector2 screenPixels);
  // The centre of a widget in screen pixels; empty when it is on no canvas.
  static std::optional<Vector2> ScreenCentre(const RectTransform& widget);
};
