/*
 * Builds a mode's saved progress from given values or from a fixed row chosen by mode number; an
 * unlisted number, negative ones included, is kept as the id.
 */
#include "game/data/GameMode_Save.h"

#include <utility>

GameMode_Save::GameMode_Save(int modeId, std::string modeName, int best, int place, int mapId)
    : id(modeId), name(std::move(modeName)), bestCore(best), top(place), idMap(mapId) {}

GameMode_Save GameMode_Save::Default(int id) {
  switch (id) {
    case 0: return GameMode_Save(0, "Raroza VI", 0, 9, 2);
    case 1: return GameMode_Save(1, "Survival", 0, 49, 0);
    case 2: return GameMode_Save(2, "Dudire Dide", 0, 999, 0);
    default: return GameMode_Save(id, "", 0, 0, 0);
  }
}
