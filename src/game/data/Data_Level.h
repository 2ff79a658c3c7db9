#pragma once

#include "game/data/Data_AI.h"

// One Dudire Dide day.
struct Data_Level {
  int amountEnemy = 0;    // zombies to defeat in the day
  int maxEnemyExist = 0;  // character table size, the user included
  float multi_Speed = 0.0f;  // factor on the chase speed moveSpeed / 3.4 * (Huge + 0.5): 1 runs like a bot
  int rate_Dog = 0;       // percent of spawned zombies that are dogs
  int rate_MiniBoss = 0;  // percent of the other zombies that wear a hat
  Data_AI AI;             // authored, not read: zombies use listDataAI[9]
};
