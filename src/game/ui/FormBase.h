#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/GameEnums.h"

class TweenPosition;

// Base of every form (a whole scene's screen).
class FormBase : public Component {
 public:
  bool isOpened = false;
  FormUI idForm = FormUI::None;
  std::vector<Ref<TweenPosition>> twn_Pos;  // slide away while a popup covers the form
  Ref<TweenPosition> twn_Pos_Gold;
  std::function<void()> OnClosed;

  virtual void Show();
  virtual void Close();
};
