/*
 * Paints the ability and property icons from vector shapes. Entries pairs each sprite name with a
 * painter, and nothing is drawn until that painter is called; Icon then lays down the coloured
 * tile, runs the entry's drawing over it and returns the finished image. Drawings centre on {50,
 * 50} with y growing downwards, and angles run clockwise from up. Shapes are painted in call
 * order, so later ones cover earlier ones.
 */
#include "game/content/art/AbilityIcons.h"

#include <cmath>
#include <functional>

#include "game/content/art/IconPainter.h"

namespace {

using V = Vector2;
using S = VectorShape;

const Color kWhite{1, 1, 1, 1};
const Color kSteel = IconPainter::Hex(0xe8eef7);
const Color kGold = IconPainter::Hex(0xffc928);
const Color kRed = IconPainter::Hex(0xf0504a);
constexpr Color kInk = IconPainter::kInk;

// A throwing blade pointing along `degrees` (0 up, clockwise), tip at `tip`.
S Blade(V tip, float degrees, float length) {
  // Built with the tip at the origin and the body extending down, so that turning about {0, 0}
  // keeps the tip fixed and the move then puts it exactly at `tip`. Moving first would swing the
  // blade away from it. At length 60 the head ends at 42 and the handle starts at 40.8, an overlap
  // that joins them without a gap.
  const float w = length * 0.22f;
  S blade = S::RoundPolygon({{0, 0}, {w, length * 0.55f}, {0, length * 0.7f}, {-w, length * 0.55f}}, 1.5f);
  blade.Add(S::RoundRect({-w * 0.35f, length * 0.68f}, {w * 0.35f, length}, w * 0.3f));
  return blade.Rotated(degrees, {0, 0}).Moved(tip);
}

// An arrow from `from` to `to` with a triangular head.
S Arrow(V from, V to, float width) {
  // `from` and `to` must differ, since a zero-length vector can't be normalised.
  const V d = glm::normalize(to - from);
  const V n{-d.y, d.x};
  const float head = width * 2.2f;
  // The shaft stops short of the tip so its blunt end doesn't show beside the point, yet it runs
  // into the head. At width 6 the head measure is 13.2: the shaft ends 10.6 before the tip and the
  // triangle's base lies 17.2 before it.
  S arrow = S::Line(from, to - d * head * 0.8f, width);
  arrow.Add(S::RoundPolygon({to, to - d * head * 1.3f + n * head, to - d * head * 1.3f - n * head}, 2));
  return arrow;
}

// Two circles form the lobes and a triangle the point. Each circle's radius is slightly more than
// its offset from the centre line, 7.7 against 7 at size 14, so the lobes overlap in the middle.
S Heart(V c, float size) {
  S heart = S::Circle({c.x - size * 0.5f, c.y - size * 0.2f}, size * 0.55f);
  heart.Add(S::Circle({c.x + size * 0.5f, c.y - size * 0.2f}, size * 0.55f));
  heart.Add(S::RoundPolygon({{c.x - size * 1.02f, c.y}, {c.x + size * 1.02f, c.y}, {c.x, c.y + size * 1.1f}}, 3));
  return heart;
}

// `c` lies between head and body, not at the feet: the figure reaches 0.93 s above it and 0.8 s
// below.
S Person(V c, float s) {
  S person = S::Circle({c.x, c.y - s * 0.55f}, s * 0.38f);
  person.Add(S::RoundRect({c.x - s * 0.5f, c.y - s * 0.1f}, {c.x + s * 0.5f, c.y + s * 0.8f}, s * 0.3f));
  return person;
}

// Drawn at fixed coordinates; the white sole in ability_movefaster repeats its bottom edge, so the
// two must change together.
S Shoe() {
  S shoe = S::RoundPolygon({{40, 30}, {58, 30}, {60, 52}, {80, 60}, {82, 72}, {36, 72}}, 6);
  return shoe;
}

S ShieldShape(V c, float w) {
  const float h = w * 1.15f, top = c.y - h / 2;
  return S::RoundPolygon({{c.x - w / 2, top + h * 0.12f},
                          {c.x, top},
                          {c.x + w / 2, top + h * 0.12f},
                          {c.x + w / 2, top + h * 0.5f},
                          {c.x, top + h},
                          {c.x - w / 2, top + h * 0.5f}},
                         w * 0.12f);
}

using Draw = std::function<void(IconPainter&)>;

SpriteImage Icon(uint32_t tile, const Draw& draw) {
  IconPainter p(AbilityIcons::kPixels);
  // The tile goes first because the drawing is painted on top of it.
  p.Tile(IconPainter::Hex(tile));
  draw(p);
  return p.Finish();
}

void SpeedLines(IconPainter& p, float x, float y0, float y1) {
  for (int i = 0; i < 3; ++i) {
    // Spreads the three lines evenly from y0 to y1: 38, 50 and 62 for the shoe. The right ends
    // align while the left ends step in by 4, so the top line is the longest.
    const float y = y0 + (y1 - y0) * i / 2.0f;
    p.Flat(S::Line({x - 10 + i * 4.0f, y}, {x + 6, y}, 5), kWhite, 3);
  }
}

}  // namespace

std::vector<std::pair<std::string, SpriteAtlas::Painter>> AbilityIcons::Entries() {
  using E = std::pair<std::string, SpriteAtlas::Painter>;
  // The painter outlives this call, so it captures the tile colour and drawing by value;
  // references to these parameters would dangle.
  auto entry = [](const char* name, uint32_t tile, Draw draw) {
    return E{name, [tile, draw] { return Icon(tile, draw); }};
  };
  return {
      entry("ability_none", 0x9aa3b5,
            [](IconPainter& p) {
              p.Flat(S::Ring({50, 50}, 22, 9), kWhite);
              p.Flat(S::Line({35, 65}, {65, 35}, 9), kWhite);
            }),
      entry("ability_startbigger", 0x4fbf5a,
            [](IconPainter& p) {
              // The two figures stand on nearly the same ground line, 71.2 and 72.8, so the
              // difference in size reads as growth.
              p.Bold(Person({36, 60}, 14), kWhite, 3.5f);
              p.Bold(Person({62, 52}, 26), kGold);
              p.Bold(Arrow({84, 44}, {84, 20}, 6), kWhite, 3);
            }),
      entry("ability_piercing", 0x3d8cf0,
            [](IconPainter& p) {
              p.Bold(S::Ring({56, 50}, 17, 9), kRed);
              // Painted after the ring, with the tip at x 80 and the body reaching back to x 20,
              // so the blade appears to run right through the target.
              p.Bold(Blade({80, 50}, 90, 60), kSteel);
            }),
      entry("ability_explosive", 0xf2702e,
            [](IconPainter& p) {
              p.Bold(S::Star({50, 52}, 36, 22, 9, 8), kGold);
              p.Fill(S::Star({50, 52}, 20, 12, 9, 28), IconPainter::Hex(0xfff1a8));
            }),
      entry("ability_movefaster", 0x27c1c9,
            [](IconPainter& p) {
              p.Bold(Shoe(), kRed);
              p.Fill(S::RoundRect({36, 66}, {82, 72}, 3), kWhite);
              SpeedLines(p, 26, 38, 62);
            }),
      entry("ability_bulletplus", 0x8b5cf0,
            [](IconPainter& p) {
              p.Bold(Blade({40, 18}, 0, 62), kSteel);
              S plus = S::Line({58, 66}, {82, 66}, 9);
              plus.Add(S::Line({70, 54}, {70, 78}, 9));
              p.Bold(plus, kGold);
            }),
      entry("ability_attackbehind", 0xe0483f,
            [](IconPainter& p) {
              p.Bold(Arrow({50, 42}, {50, 14}, 7), kWhite, 3);
              p.Bold(Arrow({50, 58}, {50, 86}, 7), kGold, 3);
              p.Bold(S::Circle({50, 50}, 9), kWhite, 3);
            }),
      entry("ability_crossattack", 0xf5a623,
            [](IconPainter& p) {
              for (int i = 0; i < 4; ++i) {
                p.Bold(Arrow(S::OnCircle({50, 50}, 10, i * 90.0f), S::OnCircle({50, 50}, 36, i * 90.0f), 6), kWhite, 3);
              }
              p.Bold(S::Circle({50, 50}, 8), kRed, 3);
            }),
      entry("ability_triplearrow", 0x2fa7e0,
            [](IconPainter& p) {
              // The straight arrow comes last so that it lies over the slanted ones where the
              // shafts meet.
              for (float a : {-45.0f, 45.0f, 0.0f}) {
                p.Bold(Arrow(S::OnCircle({50, 78}, 4, a), S::OnCircle({50, 78}, 56, a), 6), kWhite, 3);
              }
            }),
      entry("ability_revive", 0xf06292,
            [](IconPainter& p) {
              p.Bold(S::Arc({50, 50}, 32, 7, 30, 320), kWhite, 3);
              p.Bold(S::RoundPolygon({{66, 14}, {72, 34}, {52, 30}}, 2), kWhite, 3);
              p.Bold(Heart({50, 50}, 14), kRed, 3.5f);
            }),
      entry("ability_diagonalattack", 0x6c63ff,
            [](IconPainter& p) {
              for (int i = 0; i < 4; ++i) {
                // The 45 degree offset puts the arrows at 45, 135, 225 and 315 degrees, between
                // the directions of ability_crossattack.
                const float a = 45.0f + i * 90.0f;
                p.Bold(Arrow(S::OnCircle({50, 50}, 10, a), S::OnCircle({50, 50}, 38, a), 6), kWhite, 3);
              }
              p.Bold(S::Circle({50, 50}, 8), kGold, 3);
            }),
      entry("ability_nailtrap", 0x8d6e63,
            [](IconPainter& p) {
              p.Flat(S::Ellipse({50, 72}, {34, 7}), IconPainter::Darker(IconPainter::Hex(0x8d6e63), 0.4f), 0);
              for (float x : {30.0f, 50.0f, 70.0f}) {
                // The middle spike is taller, its tip at y 28 against 40 for the others. Comparing
                // floats for equality is sound here because x comes straight from the same
                // literal.
                const float h = x == 50.0f ? 44.0f : 32.0f;
                p.Bold(S::RoundPolygon({{x, 72 - h}, {x + 9, 72}, {x - 9, 72}}, 2), kSteel, 3.5f);
              }
            }),
      entry("ability_bladecircle", 0x26a69a,
            [](IconPainter& p) {
              p.Flat(S::Ring({50, 50}, 28, 4), Color(1, 1, 1, 0.6f), 0);
              for (int i = 0; i < 3; ++i) {
                const float a = i * 120.0f;
                // The tip sits at a + 30 on the ring and the blade points along a + 120, a quarter
                // turn further, so each blade lies along the tangent as if circling clockwise.
                p.Bold(Blade(S::OnCircle({50, 50}, 28, a + 30), a + 120, 26), kSteel, 3);
              }
              p.Bold(Person({50, 54}, 14), kGold, 3);
            }),
      entry("ability_continuous", 0xef5350,
            [](IconPainter& p) {
              // Equal blades shifted by 20 across and 4 down each time; every new one overlaps the
              // one before.
              for (int i = 0; i < 3; ++i) p.Bold(Blade({30 + i * 20.0f, 26 + i * 4.0f}, 45, 40), kSteel, 3);
            }),
      entry("ability_wallbreak", 0x7e57c2,
            [](IconPainter& p) {
              const Color brick = IconPainter::Hex(0xd9774a);
              for (int row = 0; row < 3; ++row) {
                for (int col = 0; col < 2; ++col) {
                  // The middle row is shifted by 10 to stagger the joints. Bricks are 22 by 13 on
                  // a grid of 26 by 16, which leaves gaps of 4 and 3 for the mortar.
                  const float x = 26 + col * 26.0f + (row % 2) * 10.0f;
                  const float y = 34 + row * 16.0f;
                  p.Flat(S::RoundRect({x, y}, {x + 22, y + 13}, 2), brick, 3);
                }
              }
              p.Fill(S::Polyline({{52, 30}, {46, 46}, {56, 56}, {48, 72}}, 3), kInk);
              p.Bold(Blade({60, 50}, 270, 30), kSteel, 3);
            }),
      entry("ability_chasingweapon", 0x43a047,
            [](IconPainter& p) {
              p.Bold(S::Ring({72, 34}, 12, 6), kRed, 3);
              p.Fill(S::Circle({72, 34}, 4), kRed);
              for (int i = 0; i < 4; ++i) {
                // Four dots on an arc around {72, 82} trace the curved flight, from {22, 82} up to
                // about {35, 49}, bending towards the target.
                const V d = S::OnCircle({72, 82}, 50, -90 + i * 14.0f);
                p.Fill(S::Circle(d, 3.5f), kWhite);
              }
              p.Bold(Blade({60, 40}, 35, 32), kSteel, 3);
            }),
      entry("ability_growingbullet", 0xffa000,
            [](IconPainter& p) {
              // The blades share one angle and grow from 20 to 30 to 46 along the flight path.
              p.Bold(Blade({26, 52}, 45, 20), kSteel, 3);
              p.Bold(Blade({46, 40}, 45, 30), kSteel, 3);
              p.Bold(Blade({74, 26}, 45, 46), kSteel, 3.5f);
            }),
      entry("ability_goldminer", 0x5d7fb8,
            [](IconPainter& p) {
              const S coin = S::Circle({56, 58}, 24);
              p.Bold(coin, kGold);
              p.Fill(S::Ring({56, 58}, 17, 4), IconPainter::Hex(0xe8961c));
              S pick = S::Line({24, 74}, {48, 34}, 7);
              p.Flat(pick, IconPainter::Hex(0x9a5b2e), 3);
              p.Bold(S::Arc({48, 34}, 22, 8, -80, 60).Moved({-6, 14}), kSteel, 3);
            }),
      entry("property_shieldtime", 0x3ea4f5,
            [](IconPainter& p) {
              p.Bold(ShieldShape({44, 48}, 48), IconPainter::Hex(0x9fd8ff));
              p.Bold(S::Circle({68, 66}, 16), kWhite, 3.5f);
              // Both clock hands start at the dial's centre and stay well inside its radius of 16.
              p.Fill(S::Line({68, 66}, {68, 56}, 4), kInk);
              p.Fill(S::Line({68, 66}, {75, 70}, 4), kInk);
            }),
      entry("property_movespeed", 0x27c1c9,
            [](IconPainter& p) {
              p.Bold(S::RoundPolygon({{58, 14}, {34, 54}, {50, 54}, {42, 86}, {70, 42}, {54, 42}}, 2), kGold);
            }),
      entry("property_attackrange", 0xf5a623,
            [](IconPainter& p) {
              p.Flat(S::Ring({50, 50}, 32, 6), kWhite, 3);
              p.Flat(S::Ring({50, 50}, 17, 6), kWhite, 3);
              p.Bold(S::Circle({50, 50}, 6), kRed, 3);
              // Starts at the bullseye and is painted over it, so the arrow reads as the distance
              // from the centre outwards.
              p.Bold(Arrow({50, 50}, {86, 14}, 5), kRed, 3);
            }),
      entry("property_bulletcap", 0x8b5cf0,
            [](IconPainter& p) {
              // Tips are 18 apart but each head is about 24.6 wide, so the blades overlap like a
              // fanned stack, the rightmost in front.
              for (int i = 0; i < 3; ++i) p.Bold(Blade({32 + i * 18.0f, 20}, 0, 56), kSteel, 3);
            }),
  };
}
