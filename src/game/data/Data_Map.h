#pragma once

#include <string>

#include "game/data/GameEnums.h"

// One arena map.
struct Data_Map {
  int id = 0;
  FormUI formUI = FormUI::None;  // the scene that plays this map
  int amountAI = 0;              // opponents to defeat
  int maxAI = 0;                 // character table size, the user included
  std::string icon;
  int dataAIStart = 0;           // default idAI of the map's bots
};
