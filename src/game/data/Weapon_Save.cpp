#include "game/data/Weapon_Save.h"

#include <utility>

Weapon_Save::Weapon_Save(int id, std::string keyID, size_t colorCount)
    : id(id),
      keyID(std::move(keyID)),
      isUnlock(id == 0),
      isBuy(id == 0),
      listColor(colorCount, Vector3(0.0f)),
      listUnlock{0, 1, 2} {}
