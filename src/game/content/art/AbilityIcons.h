#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/SpriteAtlas.h"

// A pictogram of what each ability and skin property does, on a round
// coloured tile: arrows for the throw patterns, a burst for explosive, a
// shoe with speed lines for moving faster and so on.
class AbilityIcons {
 public:
  static std::vector<std::pair<std::string, SpriteAtlas::Painter>> Entries();

  static constexpr int kPixels = 160;
};
