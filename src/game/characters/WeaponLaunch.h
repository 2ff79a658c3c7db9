#pragma once

#include "engine/core/MathTypes.h"
#include "game/data/WeaponData.h"

class CharacterBase;

// Sends a throw off: where each copy of the weapon starts and which way it
// flies, and the pooled projectile that carries it. Holds nothing between
// throws; the weapon record is shared by everyone who throws it.
class WeaponLaunch {
 public:
  // One throw of `weapon` by `attacker`: lays the projectiles out and sends
  // them off. Nothing for a null attacker.
  static void Launch(const WeaponData& weapon, CharacterBase* attacker, bool isGrowing);
  // Places and activates one projectile of the attacker's weapon: a pooled
  // idle one when there is one, else a new copy.
  static void Instantiate_Weapon(CharacterBase* attacker, const Vector3& position, const Vector3& direction,
                                 bool isGrowing);
};
