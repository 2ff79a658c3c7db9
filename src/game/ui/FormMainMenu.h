#pragma once

#include "game/ui/FormBase.h"

// The start-up form: routes on to the home scene.
class FormMainMenu : public FormBase {
 public:
  void Show() override;
};
