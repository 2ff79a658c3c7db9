#pragma once

#include <string>

#include "game/data/FieldRule.h"

// The authored settings of a weapon's projectile. Its outbound reach is
// speed * 0.1 * lifeTime for a thrower of size 0.5; the thrower's size scales
// the speed by 1 + 0.58 * (2 * Huge - 1).
struct DamageEntityTemplate {
  int idWeapon = 0;             // pool key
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

  // The authored fields, in file order, with their rules (read by CatalogueReader).
  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v.Optional("idWeapon", self.idWeapon, FieldRule::Within(0, 9999));
    v.Optional("isWeaponRotate", self.isWeaponRotate);
    v("lifeTime", self.lifeTime, FieldRule::Positive(10.0f, "seconds"));
    v("spawnForwardOffset", self.spawnForwardOffset, FieldRule::NotNegative(10.0f, "metres"));
    v("speed", self.speed, FieldRule::Positive(1000.0f, "metres a second"));
    v("speedRotate", self.speedRotate, FieldRule::Within(-7200, 7200, "degrees a second"));
    v("isRotate", self.isRotate);
    v("isRotate_Y", self.isRotate_Y);
    v("isComeBack", self.isComeBack);
    v("audioClip_GamePlay", self.audioClip_GamePlay);
    v("audioClip_ZombieCity", self.audioClip_ZombieCity);
    v("audioClip_Attack", self.audioClip_Attack);
  }
};
