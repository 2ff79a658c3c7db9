#pragma once

#include <filesystem>

#include "game/data/CatalogueLoader.h"

// The catalogues the game ships with, read once per run: tests copy them
// into a match controller and must not depend on each other's edits.
inline const GameTuning& ShippedTuning() {
  static const GameTuning tuning =
      CatalogueLoader::Load(std::filesystem::path(ZANDORO_SOURCE_DIR) / "assets" / "catalogues");
  return tuning;
}
