#pragma once

#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

// One skin of a weapon: a colour per material of the hand model.
struct WeaponSkinData {
  std::vector<Color> listColor;
  std::string texture;  // empty: colour only

  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v("listColor", self.listColor);
    v.Optional("texture", self.texture);
  }
};
