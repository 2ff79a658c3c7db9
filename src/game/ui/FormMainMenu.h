#pragma once

#include <optional>

#include "game/data/GameEnums.h"
#include "game/ui/FormBase.h"

// The start-up form: routes on to the home scene.
class FormMainMenu : public FormBase {
 public:
  // Where the program asked to go (--scene), in place of the home scene.
  static inline std::optional<FormUI> routeOverride;

  void Show() override;
};
