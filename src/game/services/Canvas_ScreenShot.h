#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Camera;
class Canvas;
class GameObject;
class Label;
class Transform;

// The caption burnt into a shared picture: the user's place and name along
// the bottom, the gold points in a pill at the top. Its canvas draws into the
// picture camera only, never on the screen.
class Canvas_ScreenShot : public Component {
 public:
  static constexpr const char* kTemplate = "Canvas_ScreenShot";

  Ref<Canvas> canvas;
  Ref<Label> txt_name;
  Ref<Label> txt_value_kill;

  // Shows "#place name" and the value over what `camera` draws.
  void Show(int place, const std::string& userName, int value, Camera& camera);

  static GameObject& Build(Transform* parent);
};
