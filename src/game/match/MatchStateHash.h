#pragma once

#include <cstdint>
#include <string>

class GameManager;
class SceneTables;

// A fingerprint of a match's state, to tell whether two seeded runs went the
// same way: every character's place, facing, life, level, kills, points,
// animation and energy; the projectiles in flight; the population counts,
// the clock and where the shared random stream stands. Positions are in centimetres and angles in tenths of a degree,
// so the text reads well when two runs are compared line by line.
class MatchStateHash {
 public:
  static uint64_t Compute(const SceneTables& tables, const GameManager& game);
  // The state the hash is taken over, one line per character or projectile.
  static std::string Describe(const SceneTables& tables, const GameManager& game);
};
