#pragma once

#include "game/data/Data_AI.h"
#include "game/data/FieldRule.h"

// One Dudire Dide day.
struct Data_Level {
  int amountEnemy = 0;       // zombies to defeat in the day
  int maxEnemyExist = 0;     // character table size, the user included
  float multi_Speed = 0.0f;  // factor on the chase speed moveSpeed / 3.4 * (Huge + 0.5): 1 runs like a bot
  int rate_Dog = 0;          // percent of spawned zombies that are dogs
  int rate_MiniBoss = 0;     // percent of the other zombies that wear a hat
  Data_AI AI;                // authored, not read: zombies use listDataAI[9]

  // The authored fields, in file order, with their rules (read by CatalogueReader).
  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v("amountEnemy", self.amountEnemy, FieldRule::Within(1, 1000));
    v("maxEnemyExist", self.maxEnemyExist,
      FieldRule::Within(2, 10, "the user and up to 9 zombies: the zombie city seats no more"));
    v("multi_Speed", self.multi_Speed, FieldRule::Positive(10.0f, "a factor"));
    v("rate_Dog", self.rate_Dog, FieldRule::Percent());
    v("rate_MiniBoss", self.rate_MiniBoss, FieldRule::Percent());
    v.Optional("AI", self.AI);
  }
};
