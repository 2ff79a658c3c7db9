#pragma once

#include <optional>

#include "game/data/GameEnums.h"
#include "game/ui/FormBase.h"

// The start-up form: a new player goes to the tutorial, everyone else to
// the home scene.
class FormMainMenu : public FormBase {
 public:
  // Where the program asked to go (--scene), in place of the home scene.
  static inline std::optional<FormUI> routeOverride;
  // How long the cover takes to fade on the way into the tutorial.
  static constexpr float kTutorialFadeSeconds = 8.0f;

  void Show() override;
};
