#pragma once

#include "game/ai/Leader.h"

// A zombie of Dudire Dide: hurts the user by touch. Its behaviour comes with
// the zombie code.
class Corona : public Leader {
 public:
  void Awake() override;  // no base parameter map: zombies build their own
  void Start() override;
  void ReloadAnimation() override;
  void Reborn() override;
};
