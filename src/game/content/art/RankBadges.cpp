/*
 * Builds the rank badges by splitting a rank into a tier (rank / 2) and a lower or upper half
 * (rank % 2). The tier chooses colours, shield outline and central mark, and the half adds to
 * them. Paint works from back to front: shadow, wings, sunburst, shield, inner face, mark, stars.
 * Name applies the same split to text, and Entries wraps Paint in one deferred call per rank.
 */
#include "game/content/art/RankBadges.h"

#include "game/content/art/IconPainter.h"

namespace {

using V = Vector2;
using S = VectorShape;

// Indexed by tier, so the order of the table has to match the shield shapes and the tier names.
struct Tier {
  uint32_t metal;
  uint32_t face;
};
// Bronze, silver, gold, diamond, master.
constexpr Tier kTiers[] = {
    {0xd0844a, 0x8a4a2a}, {0xc9d4e2, 0x5b6b86}, {0xffc526, 0xd9572b}, {0x6fe0ff, 0x2f5fd6}, {0xc27bff, 0x5a1fa8},
};

S ShieldShape(int tier) {
  switch (tier) {
    case 0: return S::RoundPolygon({{22, 26}, {78, 26}, {78, 60}, {50, 84}, {22, 60}}, 8);
    case 1: return S::RoundPolygon({{20, 24}, {50, 16}, {80, 24}, {80, 56}, {50, 86}, {20, 56}}, 8);
    case 2: return S::RoundPolygon({{22, 22}, {50, 12}, {78, 22}, {80, 54}, {50, 88}, {20, 54}}, 6);
    case 3: return S::RoundPolygon({{50, 10}, {82, 30}, {82, 62}, {50, 90}, {18, 62}, {18, 30}}, 5);
    // The disc of radius 32 fills the notches of the star, whose inner radius is 30, and gives a
    // softer scalloped edge.
    default: return S::Star({50, 52}, 42, 30, 8, 22.5f).Add(S::Circle({50, 52}, 32));
  }
}

S Wing(bool left, int feathers) {
  S wing;
  for (int i = 0; i < feathers; ++i) {
    const float y = 34 + i * 11.0f;
    // Each feather sits 11 lower, is shorter and is turned 12 degrees further: the first is 17 by
    // 6 at -25, the fourth 11 by 6 at 11.
    wing.Add(S::Ellipse({20 - i * 1.5f, y}, {17 - i * 2.0f, 6}, -25.0f + i * 12));
  }
  return left ? wing : wing.MirroredX(50);
}

S Chevron(float y) { return S::Polyline({{36, y + 8}, {50, y}, {64, y + 8}}, 7); }

}  // namespace

std::string RankBadges::Name(int rank) {
  static const char* const kTierNames[] = {"Bronze", "Silver", "Gold", "Diamond", "Master"};
  // Clamped first, so -3 reads as "Bronze I" and 12 as "Master II".
  const int r = rank < 0 ? 0 : (rank >= kRanks ? kRanks - 1 : rank);
  return std::string(kTierNames[r / 2]) + (r % 2 == 0 ? " I" : " II");
}

SpriteImage RankBadges::Paint(int rank) {
  // Rank 5 gives tier 2 and the upper half: gold with four feathers a side.
  const int tier = std::clamp(rank / 2, 0, 4);
  const bool upper = rank % 2 == 1;
  const Color metal = IconPainter::Hex(kTiers[tier].metal);
  const Color face = IconPainter::Hex(kTiers[tier].face);
  IconPainter p(kPixels);
  const S shield = ShieldShape(tier);

  p.DropShadow(shield);
  if (tier >= 2) {
    // Wings from gold up; the upper rank of a pair gets the bigger wing.
    const int feathers = upper ? 4 : 3;
    // Painted before the shield, which then hides the inner ends of the feathers.
    for (bool left : {true, false}) p.Bold(Wing(left, feathers), IconPainter::Lighter(metal, 0.35f), 3.5f);
  }
  if (tier == 4) {
    // Reaches 49 units out against the shield's 42, so its points show as rays around the rim.
    p.Flat(S::Star({50, 52}, 49, 40, 16, 11.25f), IconPainter::Hex(0xffd23a), 3.0f);
  }
  p.Bold(shield, metal);
  // The inner face carries the rank's mark.
  const S inner = ShieldShape(tier).Moved({0, 0});
  // The negative last argument shrinks the shield's own outline, which leaves a border of metal
  // around the face.
  p.painter().Fill(inner, Painter::Paint::Vertical(10, IconPainter::Lighter(face, 0.2f), 90, face), -7.0f);
  const Color mark = IconPainter::Lighter(metal, 0.5f);
  switch (tier) {
    case 0:
    case 1:
      // Chevron tops come out as 46 for Bronze I, 38 and 52 for Bronze II, 46 and 58 for Silver I,
      // and 38, 52 and 66 for Silver II.
      p.Flat(Chevron(upper ? 38 : 46), mark, 3.0f);
      if (upper || tier == 1) p.Flat(Chevron(upper ? 52 : 58), mark, 3.0f);
      if (upper && tier == 1) p.Flat(Chevron(66), mark, 3.0f);
      break;
    case 2: p.Bold(S::Star({50, 50}, 20, 9, 5), mark, 3.0f); break;
    case 3: {
      const S gem = S::Polygon({{38, 40}, {62, 40}, {70, 48}, {50, 70}, {30, 48}});
      p.Bold(gem, IconPainter::Hex(0xbff4ff), 3.0f);
      p.Fill(S::Polygon({{38, 40}, {44, 48}, {30, 48}}), Color(1, 1, 1, 0.7f));
      break;
    }
    default: {
      const S crown = S::RoundPolygon({{32, 46}, {40, 56}, {50, 38}, {60, 56}, {68, 46}, {65, 68}, {35, 68}}, 2);
      p.Bold(crown, IconPainter::Hex(0xffd23a), 3.0f);
      if (upper) p.Flat(S::Circle({50, 60}, 5), IconPainter::Hex(0xff4d6a), 2.5f);
      break;
    }
  }
  // Stars along the top: one for the first rank of a pair, two for the second.
  const int stars = upper ? 2 : 1;
  for (int i = 0; i < stars; ++i) {
    // Centres the row on x 50: a single star sits there, two sit at 42 and 58. They come last,
    // over the shield's lower tip.
    const float x = 50 + (i - (stars - 1) * 0.5f) * 16.0f;
    p.Bold(S::Star({x, 90}, 9, 4, 5), IconPainter::Hex(0xffe14d), 3.0f);
  }
  return p.Finish();
}

std::vector<std::pair<std::string, SpriteAtlas::Painter>> RankBadges::Entries() {
  std::vector<std::pair<std::string, SpriteAtlas::Painter>> entries;
  // r is captured by value because the painter runs after the loop variable is gone.
  for (int r = 0; r < kRanks; ++r) entries.push_back({"rank_" + std::to_string(r), [r] { return Paint(r); }});
  return entries;
}
