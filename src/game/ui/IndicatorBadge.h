#pragma once

class GameObject;
class Transform;

// The "UI/Indicator" template: a character's name tag for the indicator
// canvas. A small pill in the character's colour holding its points, the
// bold name above it, and an arrow in the same colour for the screen edge. Built inactive; setting it up for a character shows it.
class IndicatorBadge {
 public:
  static constexpr const char* kTemplatePath = "UI/Indicator";

  // Registers the template; call once the sprites are registered.
  static void Register();
  static GameObject& Build(Transform* parent);
};
