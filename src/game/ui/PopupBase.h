#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/GameEnums.h"

class Animator;

// Base of every popup (a panel laid over the form, spawned once per scene).
class PopupBase : public Component {
 public:
  PopupUI idPopup = PopupUI::None;
  Ref<Animator> animator;
  bool isOpened = false;
  bool isCloseByEscape = false;
  bool isViewGold = false;
  bool isHireUIForm = false;
  std::function<void()> OnClosed;

  virtual void Show();
  virtual void Close(bool showUIForm);
};
