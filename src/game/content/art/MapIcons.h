#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/SpriteAtlas.h"

// Little top-down pictures of the arenas in their own colours (grass,
// streets, roofs), the coming-soon card and the two boss portraits.
class MapIcons {
 public:
  static std::vector<std::pair<std::string, SpriteAtlas::Painter>> Entries();

  static constexpr int kPixels = 256;
};
