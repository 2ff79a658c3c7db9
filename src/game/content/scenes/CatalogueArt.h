#pragma once

#include "game/data/GameTuning.h"

// The names the catalogues give for models, textures, sprites and sounds,
// checked against what the game can make. A name nothing makes would pass
// the catalogue rules and break play later (a weapon with no hand model
// throws nothing and hits no one), so start-up refuses it with a
// CatalogueError naming the file, the entry and the field. Empty names are
// "none" where a field allows it.
class CatalogueArt {
 public:
  static void Check(const GameTuning& catalogue);
};
