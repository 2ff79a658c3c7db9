#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Collider;
class DamageEntity;

// Sits on a projectile's trigger volume and turns contacts into a stop at a
// wall or a hit on a character.
class Weapon_OnTrigger : public Component {
 public:
  bool isTriggerStop = true;     // a wall contact sticks the projectile
  bool isTriggerDestroy = true;  // a character contact counts as a hit
  Ref<DamageEntity> damageEntity;

  void OnTriggerEnter(Collider& other) override;
};
