/*
 * Sets the starting values that LoadListCharSkin overwrites from a stored record with the same
 * key.
 */
#include "game/data/CharSkin_Save.h"

#include <utility>

CharSkin_Save::CharSkin_Save(int skinId, std::string skinKey)
    : id(skinId), keyID(std::move(skinKey)), isUnlock(skinId == 0), isBuy(skinId == 0) {}
