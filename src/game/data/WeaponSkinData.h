#pragma once

#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

// One skin of a weapon: a colour per material of the hand model.
struct WeaponSkinData {
  std::vector<Color> listColor;
  std::string texture;  // empty: colour only
};
