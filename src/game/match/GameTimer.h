#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Label;

// The match clock of the in-match display: in Raroza VI it counts the match
// down, shows it, ticks the last seconds aloud and ends the match at zero.
// Other modes leave it standing. The labels are the display's own widgets.
class GameTimer : public Component {
 public:
  float timeCount = 0.0f;  // seconds left in a Raroza VI match
  Ref<Label> txt_time;     // "01:30"
  Ref<Label> txt_TimeEnd;  // the last seconds, large: "5" ... "0"

  void Update() override;

  // The clock text of `seconds` left: "01:30", "00:59" (seconds truncated).
  static std::string ClockText(float seconds);
};
