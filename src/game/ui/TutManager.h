#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Leader;

// Keeps the tutorial's practice bots in place of the match's population
// managers: each fixed tick it points the user's character at the nearest
// living bot, keeps the counts, lays the dead down and takes them away once
// their time is up. Practice bots never move or attack.
class TutManager : public Component {
 public:
  Ref<Leader> AI;  // the bot being processed

  void FixedUpdate() override;

 private:
  void TargetForUser();
  void StepBot(Leader& bot);
};
