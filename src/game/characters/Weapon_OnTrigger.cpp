#include "game/characters/Weapon_OnTrigger.h"

#include "engine/physics/Collider.h"
#include "game/characters/DamageEntity.h"

void Weapon_OnTrigger::OnTriggerEnter(Collider& other) { (void)other; }
