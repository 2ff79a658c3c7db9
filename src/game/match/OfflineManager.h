#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Corona;

// Runs a Dudire Dide day every fixed tick: the user's target (the nearest
// living zombie), the count of zombies left and its display, the indicators
// of the last fifteen, victory when none is left, and for each zombie whether
// it chases, wanders, comes back or leaves for good.
class OfflineManager : public Component {
 public:
  // From this many zombies left on, the last ones get indicators and run faster.
  static constexpr int kLastZombies = 15;

  Ref<Corona> zombie;  // the zombie being processed

  void FixedUpdate() override;

 private:
  void TargetNearestZombie();
  // Hands indicators 1 to 15 to the living zombies other than the boss.
  void HandOutLastIndicators();
  // The first of indicators 1 to 15 nobody holds, for a zombie that has none.
  void GiveFreeIndicator(Corona& z);
  // A dead zombie comes back while zombies are waiting, else leaves.
  void RebornOrLeave(Corona& z);
};
