#include "game/data/CharSkin_Save.h"

#include <utility>

CharSkin_Save::CharSkin_Save(int id, std::string keyID)
    : id(id), keyID(std::move(keyID)), isUnlock(id == 0), isBuy(id == 0) {}
