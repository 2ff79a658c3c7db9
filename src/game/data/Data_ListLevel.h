#pragma once

#include <vector>

#include "game/data/Data_Level.h"

// The days of one boss (city), MAX_DAY of them.
struct Data_ListLevel {
  std::vector<Data_Level> listLevel;

  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v("listLevel", self.listLevel);
  }
};
