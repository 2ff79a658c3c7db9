#pragma once

#include <string>

#include "engine/core/MathTypes.h"

// A city boss: its end-screen picture and the hat it wears.
struct Data_Boss {
  int id = 0;
  std::string sprite_Boss;
  Vector3 pos_Hat{0.0f};
  Vector3 rot_Hat{0.0f};
  float sca_Hat = 1.0f;
  std::string mesh_Hat;
};
