#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/SpriteAtlas.h"

// Panels, buttons, bars, tabs and cards (nine-slice: their corners keep
// their size while the middle stretches), the round shapes and the match
// pieces: the name badge, the edge arrow, the joystick, the kill banner, the
// vignette and soft shadows. White ones (panel_round, circle, ring ...) take
// the Image colour as their tint. One texture pixel is one canvas unit.
class UiPanels {
 public:
  static std::vector<std::pair<std::string, SpriteAtlas::Painter>> Entries();
};
