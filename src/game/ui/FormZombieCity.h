#pragma once

#include "engine/core/Routine.h"
#include "game/match/ZombieCityFlags.h"
#include "game/ui/FormBase.h"

// The Dudire Dide form: the scene in which a day is played. This first cut
// only populates the day and starts it after the countdown's length; the
// day screen's labels, upgrades and countdown come with the day screen.
class FormZombieCity : public FormBase, public ZombieCityFlags {
 public:
  // Seconds from the field's set-up to play: "3", "2", "1" and "Go!".
  static constexpr double kCountdownSeconds = 3.8;

  void Show() override;

 private:
  Routine Ready();
};
