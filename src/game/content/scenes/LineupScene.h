#pragma once

#include "game/data/GameTuning.h"

// "Lineup": every weapon on a stand, every character skin on a figure (each
// holding a weapon) and the two bosses in neat rows on a stage, seen from a
// 3/4 camera framed for a portrait screen.
class LineupScene {
 public:
  // Registers the scene with the running engine; the catalogue is copied.
  static void Register(const GameTuning& catalogue);
  // Builds the line-up into the active scene.
  static void Build(const GameTuning& catalogue);
};
