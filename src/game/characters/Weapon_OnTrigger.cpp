/*
 * A wall contact that StopWeapon accepts ends there; otherwise the contact goes on to
 * DestroyWeapon, if its flag allows.
 */
#include "game/characters/Weapon_OnTrigger.h"

#include "engine/physics/Collider.h"
#include "game/characters/DamageEntity.h"

void Weapon_OnTrigger::OnTriggerEnter(Collider& other) {
  DamageEntity* entity = damageEntity.get();
  if (!entity) return;
  if (isTriggerStop && other.CompareTag("MeshCollider") && entity->StopWeapon()) return;
  if (isTriggerDestroy) entity->DestroyWeapon(other);
}
