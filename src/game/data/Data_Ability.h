#pragma once

#include <string>

#include "game/data/GameEnums.h"

struct Data_Ability {
  int id = 0;
  Ability ability_Type = Ability::None;
  std::string name_Ability;
  std::string des;
  std::string icon;
  int rate_StartGame = 0;  // weight in the start-of-match draw; 0 is never offered
  int rate_VideoAds = 0;   // authored, not read
};
