#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/SpriteAtlas.h"

// The rank ladder rank_0 .. rank_9: bronze, silver, gold, diamond and master
// in pairs. Each step up adds to the badge (a second star, wings, a gem, a
// crown) so two neighbouring ranks never look alike.
class RankBadges {
 public:
  static std::vector<std::pair<std::string, SpriteAtlas::Painter>> Entries();
  static SpriteImage Paint(int rank);
  // "Bronze I", "Bronze II", "Silver I" ... "Master II"; past the ladder its top.
  static std::string Name(int rank);

  static constexpr int kRanks = 10;
  static constexpr int kPixels = 192;
};
