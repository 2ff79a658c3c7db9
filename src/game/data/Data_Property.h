#pragma once

#include <string>
#include <vector>

#include "game/data/GameEnums.h"

// An upgradable Dudire Dide property. Level L reads valueUpgrade[L] and
// des[L]; costUpgrade[L] is the price of the next level, so the maximum level
// is costUpgrade.size().
struct Data_Property {
  int id = 0;
  Property type = Property::ShieldTime;
  std::string name_Property;  // authored, not read
  std::vector<std::string> des;
  std::string icon;
  // ShieldTime: shields a day (equal to the level); MoveSpeed, AttackRange: added
  // fraction; BulletCap: the highest extra-weapon level (a whole number).
  std::vector<float> valueUpgrade;
  std::vector<int> costUpgrade;
};
