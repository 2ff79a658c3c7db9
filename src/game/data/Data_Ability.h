#pragma once

#include <string>

#include "game/data/FieldRule.h"
#include "game/data/GameEnums.h"

struct Data_Ability {
  int id = 0;
  Ability ability_Type = Ability::None;
  std::string name_Ability;
  std::string des;
  std::string icon;
  int rate_StartGame = 0;  // weight in the start-of-match draw; 0 is never offered
  int rate_VideoAds = 0;   // authored, not read

  // The authored fields, in file order, with their rules (read by CatalogueReader).
  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v("id", self.id, FieldRule::Position());
    v("ability_Type", self.ability_Type);
    v("name_Ability", self.name_Ability, FieldRule::NotEmpty());
    v("des", self.des);
    v("icon", self.icon);
    v("rate_StartGame", self.rate_StartGame, FieldRule::Within(0, 1000, "a draw weight"));
    v.Optional("rate_VideoAds", self.rate_VideoAds, FieldRule::Within(0, 1000, "a draw weight"));
  }
};
