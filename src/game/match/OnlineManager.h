#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Leader;

// Runs the opponents of the two arena modes every fixed tick: the leader's
// crown, everyone's nearest target, the Survival head count and its victory,
// the Raroza VI standings, and each bot's state machine.
class OnlineManager : public Component {
 public:
  int idCharTop1 = 0;  // table index of the first in the Raroza VI standings
  Ref<Leader> AI;      // the bot being stepped

  void FixedUpdate() override;
};
