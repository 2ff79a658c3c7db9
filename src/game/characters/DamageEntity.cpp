#include "game/characters/DamageEntity.h"

// The flight comes with the combat code.
void DamageEntity::OnEnable() {}
void DamageEntity::OnDisable() {}
void DamageEntity::Update() {}
bool DamageEntity::StopWeapon() { return false; }
void DamageEntity::DestroyWeapon(Collider& other) { (void)other; }
Vector3 DamageEntity::GetForwardVelocity() const { return Vector3(0.0f); }
