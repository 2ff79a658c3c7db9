#include "game/data/WeaponData.h"

#include "game/characters/CharacterBase.h"

// The throw patterns come with the combat code; until then nothing leaves the hand.
void WeaponData::Launch(CharacterBase* attacker, bool isGrowing) {
  (void)attacker;
  (void)isGrowing;
}

void WeaponData::Instantiate_Weapon(CharacterBase* attacker, const Vector3& position, const Vector3& direction,
                                    bool isGrowing) {
  (void)attacker;
  (void)position;
  (void)direction;
  (void)isGrowing;
}
