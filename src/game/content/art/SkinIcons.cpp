/*
 * Paints the head icons of the costume sets and bosses from a few shared face parts. Entries pairs
 * each name with a drawing function; when the atlas calls the entry, Paint makes a fresh canvas,
 * lays down a common shadow, runs the function and finishes the image. Within a drawing the order
 * of calls is the layering: ears, horns and other things behind the head come first, then the
 * head, then markings and the face. Coordinates use a canvas of about 100 units with y growing
 * downward, and angles start at the top and run clockwise.
 */
#include "game/content/art/SkinIcons.h"

#include <functional>

#include "game/content/art/IconPainter.h"

namespace {

using V = Vector2;
using S = VectorShape;
using H = IconPainter;

constexpr Color kInk = IconPainter::kInk;
const Color kWhite{1, 1, 1, 1};
const Color kSkin = H::Hex(0xffd2a8);
// Partly transparent, so the cheeks tint whatever colour lies under them.
const Color kBlush{1.0f, 0.45f, 0.5f, 0.45f};

// Big round eyes with a shine; `squint` makes them cheeky half-moons.
void Eyes(IconPainter& p, V c, float gap, float size, bool angry = false) {
  // Runs once per side: s mirrors the offset about c.x, so the eyes end up twice gap apart. Most
  // of the animals below use the same loop for paired ears and horns.
  for (float s : {-1.0f, 1.0f}) {
    const V e{c.x + s * gap, c.y};
    p.Fill(S::Ellipse(e, {size * 0.8f, size}), kInk);
    // The offset isn't mirrored, so both eyes catch the light on the same upper left side.
    p.Fill(S::Circle(e + V(-size * 0.25f, -size * 0.35f), size * 0.32f), kWhite);
    if (angry)
      p.Fill(
          S::Line({e.x - s * size * 1.3f, e.y - size * 1.7f}, {e.x + s * size * 0.9f, e.y - size * 0.9f}, size * 0.6f),
          kInk);
  }
}

// c is the centre of the circle, not of the mouth: the arc is its lowest third, so the lips sit
// about w below c.
void Smile(IconPainter& p, V c, float w) { p.Fill(S::Arc(c, w, 3.2f, 120, 240), kInk); }
void Cheeks(IconPainter& p, V c, float gap) {
  p.Fill(S::Ellipse({c.x - gap, c.y}, {6, 3.5f}), kBlush);
  p.Fill(S::Ellipse({c.x + gap, c.y}, {6, 3.5f}), kBlush);
}

// The usual face inside a hood: skin oval, eyes, cheeks, smile.
void Face(IconPainter& p, V c, float w, float h) {
  p.Flat(S::Ellipse(c, {w, h}), kSkin, 3);
  Eyes(p, {c.x, c.y - h * 0.1f}, w * 0.4f, h * 0.17f);
  Cheeks(p, {c.x, c.y + h * 0.3f}, w * 0.62f);
  Smile(p, {c.x, c.y + h * 0.22f}, w * 0.22f);
}

// Spans 12 to 88 across and 19 to 89 down. Many sets share it and place ears, bands and stripes by
// these numbers, so resizing it means checking each of them.
S Head() { return S::Ellipse({50, 54}, {38, 35}); }

using Draw = std::function<void(IconPainter&)>;

SpriteImage Paint(const Draw& draw) {
  IconPainter p(SkinIcons::kPixels);
  // One shadow serves every icon, whatever its silhouette, so a drawing function needs none of its
  // own.
  p.DropShadow(S::Ellipse({50, 56}, {40, 38}));
  draw(p);
  return p.Finish();
}

}  // namespace

std::vector<std::pair<std::string, SpriteAtlas::Painter>> SkinIcons::Entries() {
  using E = std::pair<std::string, SpriteAtlas::Painter>;
  // The inner function keeps its own copy of draw, since the parameter is gone once entry returns
  // and the atlas paints later.
  auto entry = [](const char* name, Draw draw) { return E{name, [draw] { return Paint(draw); }}; };
  return {
      entry("icon_set_banana",
            [](IconPainter& p) {
              const Color yellow = H::Hex(0xffe04a);
              // The stalk runs down to y 20 while the body starts at y 12, so the body covers the
              // lower end and no gap shows.
              p.Bold(S::RoundRect({46, 4}, {56, 20}, 3), H::Hex(0x6b4a2b), 3.5f);
              p.Bold(S::Ellipse({50, 54}, {34, 42}), yellow);
              Face(p, {50, 60}, 24, 24);
            }),
      entry("icon_set_ice",
            [](IconPainter& p) {
              const S cube = S::RoundRect({12, 14}, {88, 90}, 14);
              p.Bold(cube, H::Hex(0x9fe3ff));
              // Glare and crack are translucent white, so the ice colour shows through them.
              p.Fill(S::Polygon({{20, 22}, {40, 22}, {22, 44}}), Color(1, 1, 1, 0.6f));
              p.Fill(S::Polyline({{62, 80}, {70, 70}, {80, 74}}, 3), Color(1, 1, 1, 0.7f));
              Eyes(p, {50, 52}, 14, 6);
              Smile(p, {50, 62}, 6);
            }),
      entry("icon_set_ghost",
            [](IconPainter& p) {
              S ghost = S::Circle({50, 44}, 34);
              ghost.Add(S::RoundRect({16, 44}, {84, 80}, 0));
              // Four bumps of radius 8.5 set 17 apart fill the hem exactly from 16 to 84. They are
              // merged into the body before it is painted, so one outline follows the whole ghost.
              for (int i = 0; i < 4; ++i) ghost.Add(S::Circle({24.5f + i * 17.0f, 80}, 8.5f));
              p.Bold(ghost, H::Hex(0xf4f6ff));
              p.Fill(S::Ellipse({38, 46}, {6, 10}), kInk);
              p.Fill(S::Ellipse({62, 46}, {6, 10}), kInk);
              p.Fill(S::Ellipse({50, 66}, {6, 7}), kInk);
            }),
      entry("icon_set_bee",
            [](IconPainter& p) {
              // The antennae start at y 22, just inside the head, which is painted afterwards and
              // hides their roots.
              for (float s : {-1.0f, 1.0f}) {
                p.Flat(S::Line({50 + s * 10, 22}, {50 + s * 22, 6}, 3.5f), kInk, 0);
                p.Flat(S::Circle({50 + s * 22, 6}, 5), kInk, 0);
              }
              const S head = Head();
              p.Flat(head, H::Hex(0xffc61a));
              // Bands run the full width and are cut to the head below, which gives them curved
              // ends without working out where the edge lies.
              S stripes = S::RoundRect({0, 22}, {100, 30}, 0);
              stripes.Add(S::RoundRect({0, 80}, {100, 88}, 0));
              p.Fill(stripes.Intersect(Head()), kInk);
              // Put on after the stripes so the shine lies over them too; the tiger does the same.
              p.Highlight(head);
              Eyes(p, {50, 50}, 14, 6.5f);
              Cheeks(p, {50, 64}, 22);
              Smile(p, {50, 60}, 7);
            }),
      entry("icon_set_devil",
            [](IconPainter& p) {
              const Color red = H::Hex(0xe8383d);
              for (float s : {-1.0f, 1.0f}) {
                const S horn = S::RoundPolygon({{50 + s * 14, 28}, {50 + s * 36, 4}, {50 + s * 34, 32}}, 3);
                p.Bold(horn, H::Hex(0xffe9c2), 3.5f);
              }
              p.Bold(Head(), red);
              Eyes(p, {50, 50}, 14, 6.5f, true);
              // The lower half of a disc, flat side up at y 60; the two fangs hang from that edge.
              S grin = S::Pie({50, 60}, 12, 90, 270);
              p.Fill(grin, kInk);
              p.Fill(S::Polygon({{42, 60}, {46, 60}, {44, 65}}), kWhite);
              p.Fill(S::Polygon({{54, 60}, {58, 60}, {56, 65}}), kWhite);
            }),
      entry("icon_set_dino",
            [](IconPainter& p) {
              const Color green = H::Hex(0x5ccf5a);
              for (int i = 0; i < 3; ++i) {
                // Spikes fan out at -40, 0 and 40 degrees around the head. The middle one has its
                // base around (50, 22) and its tip at (50, 6); the head painted next covers the
                // bases.
                const V b = S::OnCircle({50, 58}, 36, -40 + i * 40.0f);
                p.Bold(S::RoundPolygon({b + V(-9, 4), S::OnCircle({50, 58}, 52, -40 + i * 40.0f), b + V(9, 4)}, 2),
                       H::Hex(0xffa23a), 3.5f);
              }
              p.Bold(Head(), green);
              p.Fill(S::Ellipse({50, 70}, {26, 14}), H::Hex(0xc8f0a8));
              Eyes(p, {50, 46}, 15, 6.5f);
              Smile(p, {50, 64}, 8);
            }),
      entry("icon_set_shark",
            [](IconPainter& p) {
              const Color grey = H::Hex(0x6f9fd1);
              p.Bold(S::RoundPolygon({{38, 24}, {56, 2}, {64, 24}}, 3), grey, 3.5f);
              p.Bold(Head(), grey);
              p.Fill(S::Ellipse({50, 64}, {30, 20}), H::Hex(0xf2f6fb));
              Eyes(p, {50, 44}, 17, 6);
              S teeth;
              // Five teeth of width 6 stand side by side from 36 to 66, inside the mouth that
              // spans 34 to 68. The mouth has to be filled first or it would cover them.
              for (int i = 0; i < 5; ++i)
                teeth.AddContour({{36 + i * 6.0f, 62}, {42 + i * 6.0f, 62}, {39 + i * 6.0f, 69}});
              p.Fill(S::RoundRect({34, 60}, {68, 72}, 5), kInk);
              p.Fill(teeth, kWhite);
            }),
      entry("icon_set_grape",
            [](IconPainter& p) {
              const Color grape = H::Hex(0x9b5de5);
              p.Bold(S::Ellipse({60, 10}, {12, 6}, 20), H::Hex(0x5ccf5a), 3.5f);
              const V spots[] = {{30, 34}, {50, 30}, {70, 34}, {22, 56}, {78, 56}, {34, 78}, {66, 78}, {50, 84}};
              // Each berry is painted on its own so that it keeps its own outline where it
              // overlaps a neighbour. The large pale one goes on top as the face.
              for (V c : spots) p.Bold(S::Circle(c, 15), grape, 3.5f);
              p.Bold(S::Circle({50, 56}, 28), IconPainter::Lighter(grape, 0.1f));
              Eyes(p, {50, 52}, 11, 5.5f);
              Smile(p, {50, 62}, 6);
            }),
      entry("icon_set_tiger",
            [](IconPainter& p) {
              const Color orange = H::Hex(0xff9226);
              for (float s : {-1.0f, 1.0f}) {
                p.Bold(S::Circle({50 + s * 28, 24}, 11), orange, 3.5f);
                p.Fill(S::Circle({50 + s * 28, 24}, 5), H::Hex(0xffd9b0));
              }
              p.Flat(Head(), orange);
              S stripes;
              for (float s : {-1.0f, 1.0f}) {
                // Starts at the head's outermost x, beyond the curve at this height; the cut to
                // the head trims the excess.
                stripes.Add(S::Line({50 + s * 38, 46}, {50 + s * 26, 50}, 4));
                stripes.Add(S::Line({50 + s * 38, 58}, {50 + s * 26, 58}, 4));
              }
              stripes.Add(S::Polygon({{44, 20}, {56, 20}, {50, 34}}));
              p.Fill(stripes.Intersect(Head()), kInk);
              p.Highlight(Head());
              // Follows the highlight, so the muzzle keeps its flat pale colour.
              p.Fill(S::Ellipse({50, 68}, {16, 11}), H::Hex(0xfff1e0));
              Eyes(p, {50, 48}, 14, 6);
              p.Fill(S::Ellipse({50, 63}, {4.5f, 3}), kInk);
              Smile(p, {50, 66}, 5);
            }),
      entry("icon_set_chick",
            [](IconPainter& p) {
              const Color yellow = H::Hex(0xffe14d);
              // Both feathers form one shape, so no outline runs between them where they cross.
              p.Bold(S::Ellipse({46, 16}, {5, 9}, -20).Add(S::Ellipse({54, 15}, {5, 9}, 20)), yellow, 3.5f);
              p.Bold(S::Circle({50, 55}, 38), yellow);
              Eyes(p, {50, 50}, 15, 6);
              p.Bold(S::RoundPolygon({{42, 60}, {58, 60}, {50, 70}}, 2), H::Hex(0xff8a1f), 3);
              Cheeks(p, {50, 64}, 24);
            }),
      entry("icon_set_frog",
            [](IconPainter& p) {
              const Color green = H::Hex(0x6fd44a);
              // The bulges go behind the head, but the whites and pupils are painted after it,
              // because the head's top edge at y 30 runs through the middle of the eyes.
              for (float s : {-1.0f, 1.0f}) p.Bold(S::Circle({50 + s * 20, 30}, 14), green, 4);
              p.Bold(S::Ellipse({50, 60}, {42, 30}), green);
              for (float s : {-1.0f, 1.0f}) {
                p.Fill(S::Circle({50 + s * 20, 30}, 9), kWhite);
                p.Fill(S::Circle({50 + s * 20, 31}, 5.5f), kInk);
              }
              p.Fill(S::Arc({50, 56}, 20, 3.5f, 115, 245), kInk);
              Cheeks(p, {50, 68}, 28);
            }),
      entry("icon_set_piggy",
            [](IconPainter& p) {
              const Color pink = H::Hex(0xff9ec0);
              for (float s : {-1.0f, 1.0f})
                p.Bold(S::RoundPolygon({{50 + s * 18, 26}, {50 + s * 36, 12}, {50 + s * 36, 36}}, 4), pink, 3.5f);
              p.Bold(Head(), pink);
              Eyes(p, {50, 46}, 15, 5.5f);
              // The nostrils must follow the snout, and the snout stands in for a mouth.
              p.Flat(S::Ellipse({50, 64}, {13, 9}), H::Hex(0xff7aa8), 3);
              p.Fill(S::Ellipse({45, 64}, {2.5f, 3.5f}), kInk);
              p.Fill(S::Ellipse({55, 64}, {2.5f, 3.5f}), kInk);
            }),
      entry("icon_set_bear",
            [](IconPainter& p) {
              const Color brown = H::Hex(0xb0713f);
              for (float s : {-1.0f, 1.0f}) {
                // The inner ear is painted straight after its ear and before the head, so the head
                // overlaps both alike.
                p.Bold(S::Circle({50 + s * 29, 24}, 12), brown, 3.5f);
                p.Fill(S::Circle({50 + s * 29, 24}, 6), H::Hex(0xe0ad7c));
              }
              p.Bold(Head(), brown);
              p.Fill(S::Ellipse({50, 66}, {15, 11}), H::Hex(0xf0cfa0));
              Eyes(p, {50, 48}, 15, 5.5f);
              p.Fill(S::Ellipse({50, 61}, {5, 3.5f}), kInk);
              Smile(p, {50, 64}, 5);
            }),
      entry("icon_set_ninja",
            [](IconPainter& p) {
              const Color cloth = H::Hex(0x2f3447);
              // Both ribbon ends start at the same knot, hidden behind the head, and spread to y
              // 44 and 54.
              for (float dy : {0.0f, 10.0f}) p.Flat(S::Line({80, 40}, {96, 44 + dy}, 6), H::Hex(0xe8383d), 3);
              p.Bold(Head(), cloth);
              // A band of skin over the dark head makes the eye slit; the eyes at y 51 sit in its
              // middle.
              p.Fill(S::RoundRect({16, 40}, {84, 62}, 10), kSkin);
              p.Fill(S::RoundRect({14, 30}, {86, 38}, 3), H::Hex(0xe8383d));
              Eyes(p, {50, 51}, 14, 5.5f, true);
            }),
      entry("icon_set_knight",
            [](IconPainter& p) {
              const Color steel = H::Hex(0xb9c6d8);
              p.Bold(S::Ellipse({50, 12}, {9, 12}), H::Hex(0xe8383d), 3.5f);
              S helm = S::Circle({50, 52}, 36);
              // The dome and the straight sides join at y 52, the centre of the circle, where both
              // are 72 wide, so the outline runs on without a step.
              helm.Add(S::RoundRect({14, 52}, {86, 90}, 10));
              p.Bold(helm, steel);
              p.Fill(S::RoundRect({22, 44}, {78, 54}, 4), kInk);
              p.Fill(S::Line({50, 56}, {50, 84}, 5), H::Darker(steel, 0.3f));
              for (float y : {64.0f, 72.0f, 80.0f}) {
                p.Fill(S::Circle({38, y}, 2), H::Darker(steel, 0.35f));
                p.Fill(S::Circle({62, y}, 2), H::Darker(steel, 0.35f));
              }
            }),
      entry("boss_0",
            [](IconPainter& p) {
              // The crowned king: a wide jaw, a beard and a big gold crown.
              const S head = S::RoundRect({16, 30}, {84, 92}, 22);
              p.Bold(head, H::Hex(0x7cc4f2));
              p.Flat(S::Pie({50, 74}, 26, 90, 270), H::Hex(0xf4f0e6), 3);
              Eyes(p, {50, 54}, 16, 6, true);
              // From -60 to 60 degrees is the top of the circle, which turns the mouth down; Smile
              // uses the bottom part.
              p.Fill(S::Arc({50, 80}, 8, 3.5f, -60, 60), kInk);
              const S crown = S::RoundPolygon({{14, 18}, {30, 30}, {50, 6}, {70, 30}, {86, 18}, {82, 38}, {18, 38}}, 3);
              // Goes over the head, whose top at y 30 lies behind the crown's lower band.
              p.Bold(crown, H::Hex(0xffc928));
              p.Flat(S::Circle({50, 30}, 5), H::Hex(0xe8383d), 3);
            }),
      entry("boss_1",
            [](IconPainter& p) {
              // The horned brute: purple, tusks, big curling horns.
              for (float s : {-1.0f, 1.0f}) {
                const S horn =
                    S::RoundPolygon({{50 + s * 20, 30}, {50 + s * 44, 20}, {50 + s * 42, 2}, {50 + s * 34, 34}}, 4);
                p.Bold(horn, H::Hex(0xfff0d0), 3.5f);
              }
              const S head = S::RoundRect({14, 22}, {86, 92}, 26);
              p.Bold(head, H::Hex(0x9b5de5));
              p.Fill(S::RoundRect({20, 38}, {80, 48}, 5), H::Darker(H::Hex(0x9b5de5), 0.3f));
              Eyes(p, {50, 56}, 16, 6.5f, true);
              p.Fill(S::RoundRect({32, 72}, {68, 82}, 5), kInk);
              // Tusks start at the mouth's lower edge, y 82, and rise to y 66, above its upper
              // edge at 72. They have to follow the dark mouth to be seen.
              for (float s : {-1.0f, 1.0f})
                p.Flat(S::RoundPolygon({{50 + s * 12, 82}, {50 + s * 18, 82}, {50 + s * 15, 66}}, 1), kWhite, 2.5f);
            }),
  };
}
