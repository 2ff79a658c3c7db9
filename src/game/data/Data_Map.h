#pragma once

#include <string>

#include "game/data/FieldRule.h"
#include "game/data/GameEnums.h"

// One arena map.
struct Data_Map {
  int id = 0;
  FormUI formUI = FormUI::None;  // the scene that plays this map
  int amountAI = 0;              // opponents to defeat
  int maxAI = 0;                 // character table size, the user included
  std::string icon;
  int dataAIStart = 0;  // default idAI of the map's bots

  // The authored fields, in file order, with their rules (read by CatalogueReader).
  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v("id", self.id, FieldRule::Position());
    v("formUI", self.formUI);
    v("amountAI", self.amountAI, FieldRule::Within(1, 1000));
    v("maxAI", self.maxAI, FieldRule::Within(2, 11, "the user and up to 10 bots: the arena start groups seat 10"));
    v("icon", self.icon, FieldRule::NotEmpty());
    v("dataAIStart", self.dataAIStart, FieldRule::Within(0, 999));
  }
};
