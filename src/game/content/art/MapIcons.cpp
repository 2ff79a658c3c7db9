/*
 * Paints the square map cards for the sprite atlas, each one only when its entry's function is
 * called. Entries pairs a name with a colour set and a layout number; MapPicture lays down shadow,
 * frame and street, then a four by four grid of blocks, then a centrepiece over the middle cells,
 * and a shine last. A Random seeded from the colour set picks roofs and turns, so the order of the
 * draws is part of the picture. Shapes use a canvas of about 100 units with y growing downward.
 */
#include "game/content/art/MapIcons.h"

#include <vector>

#include "engine/core/Random.h"
#include "game/content/art/IconPainter.h"

namespace {

using V = Vector2;
using S = VectorShape;

// The colours of each map file: ground, street, roofs, trees.
struct MapLook {
  uint32_t ground;
  uint32_t street;
  // Needs at least one colour, since a roof is picked by an index below its size.
  std::vector<uint32_t> roofs;
  uint32_t tree;
  uint64_t seed;
};

// The roof vectors are built at startup, so no static initialiser elsewhere may run a map painter
// before that.
const MapLook kDowntown{0x9ccf7a, 0x4a4e5a, {0xc99ad6, 0x7fb2e5, 0xef8f8f, 0x8fd1c2, 0xf0d480, 0xe9a86b}, 0x67b35a, 11};
const MapLook kOldTown{0xb5d68a, 0x8b7d6b, {0xa9c98e, 0xe6c27a, 0xd98c5f, 0xe8e0cf, 0xd7a3a3, 0xb99ad1}, 0x4f9d4a, 12};
const MapLook kSuburb{0xa7d98b, 0x55595f, {0xc9a0dc, 0x9aa5b1, 0xe5989b, 0x81b29a, 0x3d8dbf, 0xf2cc8f}, 0x3f8a44, 13};

const S kFrame = S::RoundRect({4, 4}, {96, 96}, 14);

// A block seen from above: the roof, and its south wall as a darker strip.
void Building(IconPainter& p, V min, V max, const Color& roof, float turn = 0.0f) {
  const V c = (min + max) * 0.5f;
  const V size = max - min;
  const S wall = S::Box(c + V(0, 2.2f), size, 1.5f, turn);
  const S top = S::Box(c, size, 1.5f, turn);
  S side = wall;
  // Wall, ink rim and roof are stacked in this order, so the rim stays visible only as a thin line
  // round the roof. Each is cut to the frame so that a turned house can't spill off the card.
  p.Fill(side.Intersect(kFrame), IconPainter::Darker(roof, 0.35f));
  S rim = top;
  p.painter().Fill(rim.Intersect(kFrame), IconPainter::kInk, 0.9f);
  S roofTop = top;
  p.Fill(roofTop.Intersect(kFrame), Painter::Paint::Vertical(min.y, IconPainter::Lighter(roof, 0.2f), max.y, roof));
}

void Tree(IconPainter& p, V c, float r, const Color& leaf) {
  p.Fill(S::Circle(c + V(0.8f, 1.8f), r), IconPainter::Darker(leaf, 0.4f));
  p.Fill(S::Circle(c, r), leaf);
  p.Fill(S::Circle(c - V(r * 0.3f), r * 0.4f), IconPainter::Lighter(leaf, 0.3f));
}

// A street grid with a block in each cell; `style` picks the layout.
SpriteImage MapPicture(const MapLook& look, int style) {
  IconPainter p(MapIcons::kPixels);
  Random random(look.seed);
  p.DropShadow(kFrame);
  // The street fill below covers the inside of this outline and leaves just the part beyond the
  // frame.
  p.painter().Outline(kFrame, IconPainter::kOutline, IconPainter::kInk);
  p.Fill(kFrame, IconPainter::Hex(look.street));
  const Color grass = IconPainter::Hex(look.ground);
  auto roof = [&] { return IconPainter::Hex(look.roofs[random.NextInt(0, static_cast<int>(look.roofs.size()))]); };
  // Cells are 17 wide and start 23 apart, which leaves 6 units of street between them; the last
  // ends at 94, inside the frame's 96.
  const float cells[] = {8, 31, 54, 77};
  for (int gy = 0; gy < 4; ++gy) {
    for (int gx = 0; gx < 4; ++gx) {
      const V min{cells[gx], cells[gy]};
      const V max = min + V(17, 17);
      const bool middle = (gx == 1 || gx == 2) && (gy == 1 || gy == 2);
      p.Fill(S::RoundRect(min, max, 2.5f).Intersect(kFrame), grass);
      // Leaves before any random draw. The four cells span 31 to 71, the same square the
      // centrepieces cover.
      if (middle) continue;  // the plaza, the market or the park
      if (style == 1) {
        // Old town: two crooked houses per block.
        Building(p, min + V(1, 1), min + V(9, 8), roof(), random.NextFloat(-12, 12));
        Building(p, min + V(8, 9), max - V(1, 1), roof(), random.NextFloat(-12, 12));
        // Stands in the corner the two houses leave free. The draw happens whether or not a tree
        // appears.
        if (random.NextValue() < 0.5f) Tree(p, min + V(13, 4), 3, IconPainter::Hex(look.tree));
      } else if (style == 2) {
        // Suburb: a small house and a garden.
        Building(p, min + V(2, 2), min + V(11, 10), roof());
        Tree(p, min + V(13.5f, 13), 3, IconPainter::Hex(look.tree));
      } else {
        Building(p, min + V(1.5f, 1.5f), max - V(1.5f, 1.5f), roof());
      }
    }
  }
  if (style == 0) {
    p.Fill(S::RoundRect({31, 31}, {71, 71}, 3), IconPainter::Hex(0xd8cbb0));
    p.Fill(S::Circle({51, 51}, 7), IconPainter::Hex(0x7cc4f2));
    p.Fill(S::Ring({51, 51}, 7, 2.5f), IconPainter::Hex(0xf4f0e6));
    for (V t : {V{36, 36}, V{66, 36}, V{36, 66}, V{66, 66}}) Tree(p, t, 3.5f, IconPainter::Hex(look.tree));
  } else if (style == 2) {
    p.Fill(S::RoundRect({31, 31}, {71, 71}, 8), IconPainter::Hex(0x8fcf6f));
    p.Fill(S::Ring({51, 51}, 12, 4), IconPainter::Hex(0xd9c7a0));
    // Seven steps of 51 degrees nearly close the circle: the last tree is at 316, 54 degrees short
    // of the first.
    for (int i = 0; i < 7; ++i) Tree(p, S::OnCircle({51, 51}, 16, i * 51.0f + 10), 3.2f, IconPainter::Hex(look.tree));
  } else if (style == 1) {
    p.Fill(S::RoundRect({31, 31}, {71, 71}, 3), IconPainter::Hex(0xd9c7a0));
    p.Fill(S::Ellipse({58, 58}, {9, 6}), IconPainter::Hex(0x7cc4f2));
    Building(p, {35, 35}, {45, 41}, IconPainter::Hex(0xe27d60));
    Building(p, {35, 46}, {45, 52}, IconPainter::Hex(0x85cdca));
    Tree(p, {62, 38}, 4, IconPainter::Hex(look.tree));
  }
  p.Highlight(kFrame, 0.25f);
  return p.Finish();
}

SpriteImage ComingSoon() {
  IconPainter p(MapIcons::kPixels);
  p.DropShadow(kFrame);
  p.painter().Outline(kFrame, IconPainter::kOutline, IconPainter::kInk);
  p.Fill(kFrame, IconPainter::Hex(0x8a90a0));
  for (int i = 0; i < 9; ++i) {
    // Column from the remainder, row from the whole division: tile 5 lands at (68, 38).
    const float x = 8 + (i % 3) * 30.0f, y = 8 + (i / 3) * 30.0f;
    p.Fill(S::RoundRect({x, y}, {x + 24, y + 24}, 3), IconPainter::Hex(0xb9bfcc));
  }
  p.Fill(kFrame, Color(0.15f, 0.12f, 0.25f, 0.35f));
  // A big question mark on a badge.
  p.Bold(S::Circle({50, 50}, 24), IconPainter::Hex(0xffc928));
  S mark = S::Arc({50, 43}, 9, 7, -70, 160);
  // Carries the hook on from the arc's end at 160 degrees, in the same width of 7, down to the
  // stem's foot.
  mark.Add(S::Line(S::OnCircle({50, 43}, 9, 160), {50, 56}, 7));
  p.Flat(mark, {1, 1, 1, 1}, 3);
  p.Flat(S::Circle({50, 64}, 4.5f), {1, 1, 1, 1}, 3);
  return p.Finish();
}

}  // namespace

// The layout number must suit the colour set; one outside 0 to 2 would give plain blocks and an
// empty centre.
std::vector<std::pair<std::string, SpriteAtlas::Painter>> MapIcons::Entries() {
  return {
      {"map_0", [] { return MapPicture(kDowntown, 0); }},
      {"map_1", [] { return MapPicture(kOldTown, 1); }},
      {"map_2", [] { return MapPicture(kSuburb, 2); }},
      {"map_coming_soon", [] { return ComingSoon(); }},
  };
}
