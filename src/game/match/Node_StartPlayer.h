#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// One player start group: where the user starts and, around it, where the
// opponents start.
class Node_StartPlayer : public Component {
 public:
  Ref<Transform> node_Player;
  std::vector<Ref<Transform>> node_Zombie;
};
