#pragma once

#include <string>

// The authored settings of a weapon's projectile. Its outbound reach is
// speed * 0.1 * lifeTime for a thrower of size 0.5; the thrower's size scales
// the speed by 1 + 0.58 * (2 * Huge - 1).
struct DamageEntityTemplate {
  int idWeapon = 0;  // pool key
  bool isWeaponRotate = false;  // authored, not read
  float lifeTime = 0.0f;
  float spawnForwardOffset = 0.0f;
  float speed = 0.0f;
  int speedRotate = 0;  // degrees per second
  bool isRotate = false;
  bool isRotate_Y = false;  // spin about up (yaw) instead of forward (roll)
  bool isComeBack = false;  // boomerang
  std::string audioClip_GamePlay;
  std::string audioClip_ZombieCity;
  std::string audioClip_Attack;
};
