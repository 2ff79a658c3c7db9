#pragma once

#include <string>

// One mode's progress inside the save: index = mode number.
class GameMode_Save {
 public:
  GameMode_Save(int modeId, std::string modeName, int best, int place, int mapId);

  // The fixed table of modes: 0 "Raroza VI", 1 "Survival", 2 "Dudire Dide".
  static constexpr int ModeCount = 3;
  // Row `id` of that table; past its end a nameless record of zeros.
  static GameMode_Save Default(int id);

  int id;
  std::string name;
  int bestCore;
  int top;
  int idMap;

  // The stored fields, in their stored order.
  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v("id", self.id);
    v("name", self.name);
    v("bestCore", self.bestCore);
    v("top", self.top);
    v("idMap", self.idMap);
  }
};
