#include "game/data/WeaponData.h"

#include "game/characters/CharacterBase.h"

// The throw patterns come with the combat code; until then nothing leaves the hand.
void WeaponData::Launch(CharacterBase* attacker, bool isGrowing) {
  (void)attacker;
  (void)isGrowing;
}
