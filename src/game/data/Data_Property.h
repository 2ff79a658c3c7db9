#pragma once

#include <string>
#include <vector>

#include "game/data/FieldRule.h"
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

  // The authored fields, in file order, with their rules (read by CatalogueReader).
  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v("id", self.id, FieldRule::Position());
    v("type", self.type);
    v.Optional("name_Property", self.name_Property);
    v("des", self.des);
    v("icon", self.icon);
    v("valueUpgrade", self.valueUpgrade, FieldRule::NotNegative(1000.0f));
    v("costUpgrade", self.costUpgrade, FieldRule::Within(1, 1000000, "a price"));
  }
};
