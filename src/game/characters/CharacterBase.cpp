#include "game/characters/CharacterBase.h"

void CharacterBase::Awake() {}
void CharacterBase::ReceiveDamage(CharacterBase*, int) {}
void CharacterBase::IncreaseKill(Ability, CharacterBase*, bool) {}
int CharacterBase::ReloadLevel() const { return 0; }
void CharacterBase::ScaleChar(int) {}
void CharacterBase::ChangeMaterial(bool, int) {}
void CharacterBase::EnableWeapon() {}
Routine CharacterBase::EnableWeaponRoutine() { co_return; }
