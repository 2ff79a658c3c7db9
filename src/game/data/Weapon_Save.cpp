/*
 * Builds a weapon's starting record, in which id 0 alone begins unlocked and bought.
 */
#include "game/data/Weapon_Save.h"

#include <utility>

Weapon_Save::Weapon_Save(int weaponId, std::string weaponKey, size_t colorCount)
    : id(weaponId),
      keyID(std::move(weaponKey)),
      isUnlock(weaponId == 0),
      isBuy(weaponId == 0),
      listColor(colorCount, Vector3(0.0f)),
      listUnlock{0, 1, 2} {}
