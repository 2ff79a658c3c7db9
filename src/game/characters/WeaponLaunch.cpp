/*
 * Turns one throw into a set of placed, aimed projectiles and draws each from a pool shared
 * through the scene tables. Launch works out the thrower's ground axes, lays out the main volley,
 * then adds the extra shots of the current ability. Every shot goes through Instantiate_Weapon,
 * which reuses an idle projectile or grows the pool, and activates it last.
 */
#include "game/characters/WeaponLaunch.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/DamageEntity.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"
#include "game/match/SceneTables.h"

namespace {

// A facing axis flattened onto the ground; the fallback when it has no ground part.
Vector3 Flat(Vector3 v, const Vector3& fallback) {
  // Dropping the height keeps throws level; the length test avoids dividing by nearly zero when
  // the axis points straight up or down.
  v.y = 0.0f;
  const float length = std::sqrt(v.x * v.x + v.z * v.z);
  return length > 1e-6f ? v / length : fallback;
}

float FanSpacing(int count) {
  if (count == 2) return 0.3f;
  if (count == 3) return 0.25f;
  return 0.2f;
}

// Sideways offset of fan copy `i`: straight, then left 1, right 1, left 2, ...
float FanLateral(const CharacterBase& attacker, int i) {
  // For 3 bullets at Huge 0.5 the unit is 0.25 * 2 * 0.5 = 0.25, so copies 0, 1 and 2 get 0, -0.25
  // and 0.25.
  const float side = i % 2 == 0 ? 1.0f : -1.0f;
  const int step = (i + 1) / 2;
  return FanSpacing(attacker.BulletCount) * side * 2.0f * attacker.Huge * static_cast<float>(step);
}

}  // namespace

void WeaponLaunch::Launch(const WeaponData& weapon, CharacterBase* attacker, bool isGrowing) {
  if (!attacker) return;
  const Transform& facing = attacker->tran_Rotate ? *attacker->tran_Rotate : attacker->transform();
  const Vector3 F = Flat(facing.forward(), Vector3(0, 0, 1));
  // The fallback is F turned a quarter on the ground: F (0, 0, 1) gives R (1, 0, 0).
  const Vector3 R = Flat(facing.right(), Vector3(F.z, 0, -F.x));
  Vector3 P = attacker->transform().position();
  if (attacker->characterModel && attacker->characterModel->rightHandContainer) {
    // Only the height comes from the hand; the ground position stays the character's own, so the
    // hand's swing does not shift the throw sideways.
    P.y = attacker->characterModel->RightHandPosition().y;
  }
  const float o = weapon.damagePrefab.spawnForwardOffset;
  const float S = 2.0f * attacker->Huge;
  const Ability ability = MatchRules::CurrentAbility();

  for (int i = 0; i < attacker->BulletCount; ++i) {
    if (ability == Ability::DiagonalAttack) {
      // Spreads the copies evenly round a full circle: 4 bullets fly along F, R, -F and -R.
      const float theta =
          2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(attacker->BulletCount);
      const Vector3 direction = F * std::cos(theta) + R * std::sin(theta);
      Instantiate_Weapon(attacker, P + direction * o * S, direction, isGrowing);
    } else {
      const float t = FanLateral(*attacker, i);
      // The same t shifts the start and tilts the flight, so the copies keep spreading as they go:
      // t = 0.25 turns one about 14 degrees off F.
      Instantiate_Weapon(attacker, P + F * o * S + R * t, F + R * t, isGrowing);
    }
  }

  // These come on top of the volley above. DiagonalAttack falls to the default, as the loop has
  // already laid out its circle.
  switch (ability) {
    case Ability::AttackBehind: Instantiate_Weapon(attacker, P - F * 0.5f * o * S, -F, isGrowing); break;
    case Ability::CrossAttack:
      Instantiate_Weapon(attacker, P + R * 0.5f * o * S, 0.5f * R, isGrowing);
      Instantiate_Weapon(attacker, P - R * 0.5f * o * S, -0.5f * R, isGrowing);
      break;
    case Ability::TripleArrow:
      Instantiate_Weapon(attacker, P + 0.75f * (R + 0.8f * F) * o * S, R + F, isGrowing);
      Instantiate_Weapon(attacker, P - 0.75f * (R + 0.8f * F) * o * S, -R + F, isGrowing);
      break;
    case Ability::Continuous:
      // A second fan with the same sideways tilts, but every copy starts at P itself, without the
      // forward offset.
      for (int i = 0; i < attacker->BulletCount; ++i) {
        Instantiate_Weapon(attacker, P, F + R * FanLateral(*attacker, i), isGrowing);
      }
      break;
    default: break;
  }
}

void WeaponLaunch::Instantiate_Weapon(CharacterBase* attacker, const Vector3& position, const Vector3& direction,
                                      bool isGrowing) {
  SceneTables* tables = SceneTables::current;
  if (!attacker || !tables) return;
  DamageEntity* damageEntity = nullptr;
  DamageEntity* weaponPrefab = nullptr;
  for (const Ref<DamageEntity>& ref : tables->listAllWeapon) {
    DamageEntity* entry = ref.get();
    if (!entry || entry->IsDestroying() || entry->gameObject().IsDestroying()) continue;
    if (entry->idWeapon != attacker->idGun) continue;
    // An inactive object is an idle projectile and ends the search. One in flight is only
    // remembered, as a source of settings should a new copy be needed.
    if (!entry->gameObject().activeSelf()) {
      damageEntity = entry;
      break;
    }
    weaponPrefab = entry;
  }

  const Quaternion rotation = Quat::LookRotation(direction, Vector3(0, 1, 0));
  // Reached only when no projectile of this weapon is idle, so the pool grows to the largest
  // number needed at once and is reused from then on.
  if (!damageEntity) {
    GameObject* copy = Resources::Instantiate(DamageEntity::TemplatePath(attacker->idGun));
    damageEntity = copy ? copy->GetComponentInChildren<DamageEntity>(true) : nullptr;
    if (!damageEntity) {
      Log::Error("Instantiate_Weapon: no projectile template for weapon " + std::to_string(attacker->idGun));
      if (copy) Destroy(copy);
      return;
    }
    // The pool's settings carry over to the new copy; the flight itself is
    // set up again on activation.
    if (weaponPrefab) damageEntity->idSkin = weaponPrefab->idSkin;
    copy->SetActive(false);
    tables->listAllWeapon.push_back(damageEntity);
  }
  // Place, thrower and growth are all written before SetActive, because activation sets up the
  // flight and must find this throw's values, not those of the last use.
  Transform& t = damageEntity->transform();
  t.SetPosition(position);
  t.SetRotation(rotation);
  damageEntity->attacker = attacker;
  damageEntity->isGrowing = isGrowing;
  damageEntity->gameObject().SetActive(true);
}
