#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/SpriteAtlas.h"

// Cute head icons of the fifteen costume sets (icon_set_banana ...) and the
// two boss portraits (boss_0 with its crown, boss_1 with its horns).
class SkinIcons {
 public:
  static std::vector<std::pair<std::string, SpriteAtlas::Painter>> Entries();

  static constexpr int kPixels = 192;
};
