#pragma once

struct GameTuning;

// One projectile template per catalogue weapon, "Damage/<index>": a DamageEntity
// with the weapon's authored flight values and clips, a kinematic body with a
// trigger circle (wide enough that no thin wall slips between two steps), and
// "tran_Rotate" holding a copy of the weapon's hand model lying flat and
// pointing ahead. Copies come out inactive, ready for the pool.
class ProjectileTemplates {
 public:
  // Radius of the trigger at scale 1 (a thrower of the base size throws at scale 1).
  static constexpr float kTriggerRadius = 0.5f;
  // The hand model's size in flight against its size in the hand at the base size.
  static constexpr float kModelScale = 0.6f;

  static void Register(const GameTuning& catalogue);
};
