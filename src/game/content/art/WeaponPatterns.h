#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/render/TextureLibrary.h"

// The weapon skin patterns (tex_weapon_camo ...): light, mostly white
// tiles with the detail in soft greys, because the renderer multiplies them
// with the weapon's material colour.
class WeaponPatterns {
 public:
  static std::vector<std::pair<std::string, TextureLibrary::Painter>> Entries();
};
