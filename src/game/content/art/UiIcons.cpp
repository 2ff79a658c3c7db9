/*
 * Paints the interface icons, from coins and crowns to the white button symbols. Each entry pairs
 * a name with a function that, when called, hands a drawing routine to Paint, which supplies the
 * canvas and finishes the image. Helpers return shapes used by more than one icon or too long to
 * write inline, and the routines stack them from back to front. Unlike a shared backdrop, a shadow
 * is each routine's own choice, and the white symbols go without.
 */
#include "game/content/art/UiIcons.h"

#include <cmath>

#include "game/content/art/IconPainter.h"

namespace {

using V = Vector2;
using S = VectorShape;

const Color kWhite{1, 1, 1, 1};
const Color kGold = IconPainter::Hex(0xffc928);
const Color kGoldDeep = IconPainter::Hex(0xe8961c);
const Color kSilver = IconPainter::Hex(0xc9d3e0);
const Color kRed = IconPainter::Hex(0xf0504a);
const Color kBlue = IconPainter::Hex(0x3ea4f5);
const Color kPurple = IconPainter::Hex(0x8b5cf0);

// Takes a plain function pointer, so the lambdas passed in must not capture anything.
SpriteImage Paint(void (*draw)(IconPainter&)) {
  IconPainter icon(UiIcons::kPixels);
  draw(icon);
  return icon.Finish();
}

// All parts scale with r, which lets the single coin (40) and the pile (18) share it. At 40 the
// inner rim has radius 28.8 and is 4.8 thick.
void Coin(IconPainter& p, V c, float r) {
  const S disc = S::Circle(c, r);
  p.Flat(disc, kGold);
  p.Fill(S::Ring(c, r * 0.72f, r * 0.12f), kGoldDeep);
  p.Fill(S::Star(c, r * 0.46f, r * 0.2f, 5), IconPainter::Lighter(kGold, 0.55f));
  p.Highlight(disc, 0.55f);
}

// c is the middle of the bounding box and the height is 0.7 of w. Width 80 at (50, 52) spans 10 to
// 90 and 24 to 80, with side tips at y 32.4 and valleys at y 52.
S Crown(V c, float w) {
  const float h = w * 0.7f;
  const float x0 = c.x - w / 2, x1 = c.x + w / 2, y0 = c.y - h / 2, y1 = c.y + h / 2;
  return S::RoundPolygon({{x0, y0 + h * 0.15f},
                          {x0 + w * 0.28f, y0 + h * 0.5f},
                          {c.x, y0},
                          {x1 - w * 0.28f, y0 + h * 0.5f},
                          {x1, y0 + h * 0.15f},
                          {x1 - w * 0.08f, y1},
                          {x0 + w * 0.08f, y1}},
                         w * 0.05f);
}

S Shield(V c, float w) {
  const float h = w * 1.15f;
  const float top = c.y - h / 2;
  // The sides drop straight from 12% to 50% of the height and then run in to the lower point.
  S s = S::RoundPolygon({{c.x - w / 2, top + h * 0.12f},
                         {c.x, top},
                         {c.x + w / 2, top + h * 0.12f},
                         {c.x + w / 2, top + h * 0.5f},
                         {c.x, top + h},
                         {c.x - w / 2, top + h * 0.5f}},
                        w * 0.12f);
  return s;
}

S Gear(V c, float r) {
  S g = S::Circle(c, r * 0.74f);
  for (int i = 0; i < 8; ++i)
    g.Add(S::Box(S::OnCircle(c, r * 0.8f, i * 45.0f), {r * 0.36f, r * 0.5f}, r * 0.08f, i * 45.0f));
  g.Subtract(S::Circle(c, r * 0.3f));
  return g;
}

S Speaker() {
  S s = S::RoundRect({14, 38}, {34, 62}, 3);
  // Overlaps the box from x 28 to 34, so box and cone form a single silhouette with one outline.
  s.Add(S::RoundPolygon({{28, 38}, {52, 18}, {52, 82}, {28, 62}}, 3));
  return s;
}

S Phone() { return S::RoundRect({34, 16}, {66, 84}, 7); }

void PhoneIcon(IconPainter& p) {
  p.Bold(Phone(), kWhite);
  p.Fill(S::RoundRect({39, 24}, {61, 70}, 2), IconPainter::Hex(0x9ab6d6));
  p.Fill(S::Circle({50, 77}, 3), IconPainter::Hex(0x9ab6d6));
}

S Chevron(bool left) {
  S s = S::Polyline({{60, 20}, {32, 50}, {60, 80}}, 16);
  // 46 is halfway between the x values 32 and 60, so the mirrored arrow fills the same space and
  // the two buttons line up.
  return left ? s : s.MirroredX(46);
}

// Has to be the last call in a drawing, or the symbol would cover it.
void Slash(IconPainter& p) { p.Flat(S::Line({20, 20}, {80, 80}, 10), kRed); }

}  // namespace

std::vector<std::pair<std::string, SpriteAtlas::Painter>> UiIcons::Entries() {
  return {
      {"icon_coin",
       [] {
         return Paint([](IconPainter& p) {
           p.DropShadow(S::Circle({50, 50}, 40));
           Coin(p, {50, 50}, 40);
         });
       }},
      {"icon_gold_pile",
       [] {
         return Paint([](IconPainter& p) {
           const V spots[] = {{30, 68}, {70, 68}, {50, 70}, {38, 50}, {62, 50}, {50, 32}};
           p.DropShadow(S::Ellipse({50, 74}, {42, 14}));
           // The list runs from the bottom row up to the single top coin, so later coins lie over
           // earlier ones.
           for (V s : spots) Coin(p, s, 18);
         });
       }},
      {"icon_crown",
       [] {
         return Paint([](IconPainter& p) {
           const S crown = Crown({50, 52}, 80);
           p.DropShadow(crown);
           p.Bold(crown, kGold);
           p.Fill(S::RoundRect({18, 66}, {82, 74}, 2), kGoldDeep);
           p.Flat(S::Circle({50, 58}, 7), kRed, 3);
           p.Flat(S::Circle({28, 60}, 5), kBlue, 3);
           p.Flat(S::Circle({72, 60}, 5), kBlue, 3);
           // These points are written out to match the tips of the crown at this centre and width;
           // moving or resizing the crown means moving them as well.
           for (V tip : {V{11, 31}, V{50, 23}, V{89, 31}}) p.Flat(S::Circle(tip, 6), kGold, 3);
         });
       }},
      {"icon_lock",
       [] {
         return Paint([](IconPainter& p) {
           // The shackle comes before the body and its shadow, so the shadow falls on it. Its ends
           // stop at y 42, the top edge of the body.
           p.Flat(S::Arc({50, 42}, 20, 10, -90, 90), kSilver);
           const S body = S::RoundRect({20, 42}, {80, 88}, 10);
           p.DropShadow(body);
           p.Bold(body, kGold);
           p.Fill(S::Circle({50, 60}, 7), IconPainter::kInk);
           p.Fill(S::RoundRect({46, 62}, {54, 76}, 3), IconPainter::kInk);
         });
       }},
      {"icon_video",
       [] {
         return Paint([](IconPainter& p) {
           const S body = S::RoundRect({8, 26}, {70, 76}, 12);
           S lens = S::RoundPolygon({{66, 44}, {92, 28}, {92, 74}, {66, 58}}, 4);
           p.DropShadow(body);
           // Painted before the body, which covers the lens from x 66 to 70 and hides the joint.
           p.Bold(lens, kPurple);
           p.Bold(body, kPurple);
           p.Fill(S::RoundPolygon({{30, 38}, {52, 51}, {30, 64}}, 3), kWhite);
         });
       }},
      {"icon_star",
       [] {
         return Paint([](IconPainter& p) {
           const S star = S::Star({50, 53}, 46, 21, 5);
           p.DropShadow(star);
           p.Bold(star, kGold);
         });
       }},
      // A star not chosen yet: hollow and pale beside the gold ones.
      {"icon_star_off",
       [] {
         return Paint([](IconPainter& p) {
           const S star = S::Star({50, 53}, 46, 21, 5);
           p.Bold(star, IconPainter::Hex(0xc8c0d4));
           // A smaller, paler star on top leaves the first one showing as a border.
           p.Fill(S::Star({50, 54}, 30, 14, 5), IconPainter::Hex(0xebe6f0));
         });
       }},
      {"icon_shield",
       [] {
         return Paint([](IconPainter& p) {
           const S shield = Shield({50, 50}, 72);
           p.DropShadow(shield);
           p.Bold(shield, kBlue);
           // Same centre at two thirds of the width, which leaves an even-looking blue rim.
           p.Fill(Shield({50, 50}, 48), IconPainter::Lighter(kBlue, 0.35f));
           p.Fill(S::Star({50, 48}, 18, 8, 5), kWhite);
         });
       }},
      {"icon_skull",
       [] {
         return Paint([](IconPainter& p) {
           S skull = S::Circle({50, 44}, 34);
           // The jaw is merged with the skull before painting, so no outline crosses the face.
           skull.Add(S::RoundRect({32, 56}, {68, 84}, 8));
           p.DropShadow(skull);
           p.Bold(skull, IconPainter::Hex(0xf4f0e6));
           p.Fill(S::Ellipse({37, 48}, {10, 11}), IconPainter::kInk);
           p.Fill(S::Ellipse({63, 48}, {10, 11}), IconPainter::kInk);
           p.Fill(S::Polygon({{50, 58}, {45, 68}, {55, 68}}), IconPainter::kInk);
           for (float x : {42.0f, 50.0f, 58.0f}) p.Fill(S::Line({x, 74}, {x, 84}, 3), IconPainter::kInk);
         });
       }},
      {"icon_settings", [] { return Paint([](IconPainter& p) {
                               p.Bold(Gear({50, 50}, 42), kWhite);
                             }); }},
      {"icon_sound_on",
       [] {
         return Paint([](IconPainter& p) {
           p.Bold(Speaker(), kWhite);
           // Both waves are centred on 90 degrees, to the right, and share one centre near the
           // cone's mouth.
           p.Flat(S::Arc({54, 50}, 14, 8, 45, 135), kWhite);
           p.Flat(S::Arc({54, 50}, 28, 8, 40, 140), kWhite);
         });
       }},
      {"icon_sound_off",
       [] {
         return Paint([](IconPainter& p) {
           p.Bold(Speaker(), kWhite);
           p.Flat(S::Line({64, 38}, {86, 62}, 8), kWhite);
           p.Flat(S::Line({86, 38}, {64, 62}, 8), kWhite);
         });
       }},
      {"icon_vibrate_on",
       [] {
         return Paint([](IconPainter& p) {
           PhoneIcon(p);
           for (float s : {-1.0f, 1.0f}) {
             const float x = 50 + s * 26;
             // x is 24 or 76, and multiplying by s bends the zigzag outward on both sides, to 18
             // and to 82.
             p.Flat(S::Polyline({{x, 30}, {x + s * 6, 40}, {x, 50}, {x + s * 6, 60}, {x, 70}}, 5), kWhite, 3);
           }
         });
       }},
      {"icon_vibrate_off",
       [] {
         return Paint([](IconPainter& p) {
           PhoneIcon(p);
           Slash(p);
         });
       }},
      {"icon_pause",
       [] {
         return Paint([](IconPainter& p) {
           p.Bold(S::RoundRect({24, 18}, {42, 82}, 5), kWhite);
           p.Bold(S::RoundRect({58, 18}, {76, 82}, 5), kWhite);
         });
       }},
      {"icon_home",
       [] {
         return Paint([](IconPainter& p) {
           S house = S::RoundPolygon({{50, 12}, {90, 48}, {80, 48}, {80, 86}, {20, 86}, {20, 48}, {10, 48}}, 4);
           // The door is cut out rather than painted, so the background shows through. Its foot at
           // y 86 is level with the walls.
           house.Subtract(S::RoundRect({41, 60}, {59, 86}, 4));
           p.Bold(house, kWhite);
         });
       }},
      {"icon_close",
       [] {
         return Paint([](IconPainter& p) {
           S x = S::Line({22, 22}, {78, 78}, 18);
           // Joining both strokes before painting avoids an outline across the middle of the
           // cross.
           x.Add(S::Line({78, 22}, {22, 78}, 18));
           p.Bold(x, kWhite);
         });
       }},
      {"icon_back",
       [] {
         return Paint([](IconPainter& p) {
           S back = S::Arc({54, 54}, 24, 14, -10, 180);
           back.Add(S::RoundPolygon({{12, 38}, {42, 14}, {42, 62}}, 4));
           // Bridges the gap between the arrowhead and the start of the arc, at the height of the
           // arc's top, y 30.
           back.Add(S::Line({40, 30}, {54, 30}, 14));
           p.Bold(back, kWhite);
         });
       }},
      {"icon_arrow_left", [] { return Paint([](IconPainter& p) { p.Bold(Chevron(true), kWhite); }); }},
      {"icon_arrow_right", [] { return Paint([](IconPainter& p) { p.Bold(Chevron(false), kWhite); }); }},
      {"icon_play",
       [] {
         return Paint([](IconPainter& p) { p.Bold(S::RoundPolygon({{28, 14}, {84, 50}, {28, 86}}, 8), kWhite); });
       }},
      {"icon_trophy",
       [] {
         return Paint([](IconPainter& p) {
           // Handles are full rings; the cup painted over them hides their inner parts.
           S handles = S::Ring({24, 36}, 12, 7);
           handles.Add(S::Ring({76, 36}, 12, 7));
           p.Flat(handles, kGoldDeep);
           S cup = S::RoundPolygon({{20, 16}, {80, 16}, {74, 46}, {58, 60}, {42, 60}, {26, 46}}, 6);
           cup.Add(S::RoundRect({44, 56}, {56, 74}, 2));
           p.DropShadow(cup);
           p.Bold(cup, kGold);
           p.Bold(S::RoundRect({28, 72}, {72, 88}, 4), IconPainter::Hex(0x9a5b2e));
           p.Fill(S::Star({50, 34}, 12, 5.5f, 5), IconPainter::Lighter(kGold, 0.6f));
         });
       }},
      {"icon_timer",
       [] {
         return Paint([](IconPainter& p) {
           p.Flat(S::RoundRect({42, 6}, {58, 16}, 3), kWhite);
           p.Flat(S::Line({76, 22}, {82, 28}, 8), kWhite);
           const S face = S::Circle({50, 56}, 36);
           p.Bold(face, kWhite);
           // The slice of 120 degrees ends close to the second hand, which points to about 117.
           p.Fill(S::Pie({50, 56}, 28, 0, 120), IconPainter::Hex(0x7fd3ff));
           p.Fill(S::Line({50, 56}, {50, 32}, 6), IconPainter::kInk);
           p.Fill(S::Line({50, 56}, {66, 64}, 6), IconPainter::kInk);
         });
       }},
      {"icon_person",
       [] {
         return Paint([](IconPainter& p) {
           S person = S::Circle({50, 32}, 20);
           // The upper half of a disc makes the shoulders. Its top, 88 - 36 = 52, just touches the
           // bottom of the head, 32 + 20 = 52.
           person.Add(S::Pie({50, 88}, 36, -90, 90));
           p.Bold(person, kWhite);
         });
       }},
  };
}
