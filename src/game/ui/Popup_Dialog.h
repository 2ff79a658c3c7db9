#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/ui/PopupBase.h"

class GameObject;
class Label;
class Transform;

// The game's one confirmation box: a title, a question, OK and, when the
// opener asks for it, CANCEL. Only OK runs onOk, and only once.
class Popup_Dialog : public PopupBase {
 public:
  static constexpr const char* kTemplate = "Popup/Popup_Dialog";

  Ref<Label> txt_Title, txt_Content;
  Ref<GameObject> obj_BtnCancel;
  std::function<void()> onOk;

  void BtnOk();
  void BtnClose();

  static GameObject& Build(Transform* parent);
};
