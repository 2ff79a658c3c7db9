/*
 * Builds the list of named painters for the stretchable panels, buttons and bars and for the round
 * and match pieces. Each painter makes its own canvas, lays shapes down from back to front and
 * returns the image from Finish. A border given to Finish marks the slices that keep their size;
 * the round pieces, arrow, kill banner and vignette pass none. Canvas y grows downwards, so a
 * larger y lies nearer the bottom edge.
 */
#include "game/content/art/UiPanels.h"

#include "game/content/art/IconPainter.h"

namespace {

using V = Vector2;
using S = VectorShape;
using Paint = Painter::Paint;

const Color kWhite{1, 1, 1, 1};
const Color kClear{1, 1, 1, 0};

Color Ink(float alpha) { return {IconPainter::kInk.r, IconPainter::kInk.g, IconPainter::kInk.b, alpha}; }

// A pixel-sized canvas: one unit is one texture pixel.
IconPainter Canvas(int w, int h) { return IconPainter(w, h, static_cast<float>(w)); }

// Left, bottom, right, top.
Vector4 Border(float side, float bottom, float top) { return {side, bottom, side, top}; }

// The layers go shadow, rim, dark side, face, gloss, and a later one covers what lies beneath it,
// so their order matters. The 6-pixel inset leaves room for the 5-pixel rim inside the canvas.
SpriteImage Button(uint32_t rgb) {
  const Color base = IconPainter::Hex(rgb);
  IconPainter p = Canvas(128, 128);
  const S whole = S::RoundRect({6, 6}, {122, 120}, 34);
  p.painter().Shadow(whole, {0, 4}, 6, Ink(0.3f));
  p.painter().Outline(whole, 5, IconPainter::kInk);
  // The darker bottom is the button's side; the face sits on top of it.
  p.Fill(whole, IconPainter::Darker(base, 0.32f));
  // The face stops at 106 while the whole button runs to 120, so a 14-pixel dark strip stays
  // visible below it.
  const S face = S::RoundRect({6, 6}, {122, 106}, 34);
  p.Fill(face, Paint::Vertical(6, IconPainter::Lighter(base, 0.22f), 106, base));
  p.Fill(S::RoundRect({20, 13}, {108, 44}, 16), Paint::Vertical(13, Color(1, 1, 1, 0.55f), 44, Color(1, 1, 1, 0.08f)));
  // The side curves end at 6 + 34 = 40, so a side border of 44 keeps them out of the stretched
  // middle.
  return p.Finish(Border(44, 50, 42));
}

SpriteImage Pill(int w, int h, const Color& fill, float outline, bool gloss) {
  IconPainter p = Canvas(w, h);
  // Half the height left inside the inset, which makes both ends full half circles: h 64 and
  // outline 4 give r = 27 for a pill 54 tall. The extra 1 keeps a clear pixel at the canvas edge
  // even when outline is 0.
  const float r = h * 0.5f - outline - 1;
  const S pill = S::RoundRect({outline + 1, outline + 1}, {w - outline - 1.0f, h - outline - 1.0f}, r);
  if (outline > 0) p.painter().Outline(pill, outline, IconPainter::kInk);
  p.Fill(pill, fill);
  if (gloss) {
    p.Fill(S::RoundRect({outline + r * 0.6f, outline + 3}, {w - outline - r * 0.6f, h * 0.45f}, h * 0.15f),
           Paint::Vertical(outline + 3, Color(1, 1, 1, 0.6f), h * 0.45f, Color(1, 1, 1, 0.1f)));
  }
  // Just under half the height, so top and bottom borders never meet: h 48 gives 22 + 22 and
  // leaves 4 rows to stretch.
  const float side = h * 0.5f - 2;
  return p.Finish(Border(side, side, side));
}

// Draws only a blurred shadow with no offset and no solid shape on top, so the disc has no hard
// edge.
SpriteImage SoftDisc(int size, float radius, float blur, const Color& color) {
  IconPainter p = Canvas(size, size);
  p.painter().Shadow(S::Circle({size * 0.5f, size * 0.5f}, radius), {0, 0}, blur, color);
  return p.Finish();
}

}  // namespace

// Only fills the list; a picture is painted when its painter is called.
std::vector<std::pair<std::string, SpriteAtlas::Painter>> UiPanels::Entries() {
  return {
      {"panel_round",
       [] {
         IconPainter p = Canvas(128, 128);
         p.Fill(S::RoundRect({2, 2}, {126, 126}, 36), kWhite);
         return p.Finish(Border(44, 44, 44));
       }},
      {"panel_round_dark",
       [] {
         IconPainter p = Canvas(128, 128);
         const S panel = S::RoundRect({2, 2}, {126, 126}, 36);
         p.Fill(panel, Paint::Vertical(0, IconPainter::Hex(0x2c3466, 0.92f), 128, IconPainter::Hex(0x1b1f40, 0.92f)));
         // Cuts the same panel, 4 pixels smaller on each side, out of itself to leave a thin light
         // rim. The inner radius drops by the same 4, from 36 to 32, which keeps the rim equally
         // thick round the corners.
         p.Fill(S::RoundRect({2, 2}, {126, 126}, 36).Subtract(S::RoundRect({6, 6}, {122, 122}, 32)),
                Color(1, 1, 1, 0.18f));
         return p.Finish(Border(44, 44, 44));
       }},
      {"panel_outline",
       [] {
         IconPainter p = Canvas(128, 128);
         p.Fill(S::RoundRect({2, 2}, {126, 126}, 36).Subtract(S::RoundRect({10, 10}, {118, 118}, 28)), kWhite);
         return p.Finish(Border(44, 44, 44));
       }},
      {"button_green", [] { return Button(0x5ccf3a); }},
      {"button_orange", [] { return Button(0xff9a1f); }},
      {"button_blue", [] { return Button(0x2f9bf0); }},
      {"button_red", [] { return Button(0xf0463f); }},
      {"button_gray", [] { return Button(0xa9afbd); }},
      {"bar_bg", [] { return Pill(96, 48, Ink(0.8f), 0, false); }},
      {"bar_fill",
       [] {
         IconPainter p = Canvas(96, 48);
         // Inset by 3 where bar_bg is inset by 1, with the same canvas and borders, so a fill
         // drawn over a background of equal size leaves 2 dark pixels showing around it.
         const S pill = S::RoundRect({3, 3}, {93, 45}, 21);
         p.Fill(pill, Paint::Vertical(3, IconPainter::Hex(0x9df05a), 45, IconPainter::Hex(0x3fae2a)));
         p.Fill(S::RoundRect({14, 7}, {82, 20}, 6), Color(1, 1, 1, 0.45f));
         return p.Finish(Border(22, 22, 22));
       }},
      {"tab",
       [] {
         IconPainter p = Canvas(128, 96);
         S tab = S::RoundRect({2, 2}, {126, 126}, 32);
         // Cuts the 124-pixel-tall rounded shape off at the canvas bottom, so only the top corners
         // are round and the lower edge is flush. That is why a bottom border of 8 is enough while
         // the top needs 40.
         tab.Intersect(S::RoundRect({0, 0}, {128, 96}, 0));
         p.Fill(tab, kWhite);
         return p.Finish(Border(40, 8, 40));
       }},
      {"card",
       [] {
         IconPainter p = Canvas(128, 160);
         const S card = S::RoundRect({6, 6}, {122, 150}, 24);
         p.painter().Shadow(card, {0, 4}, 6, Ink(0.3f));
         p.painter().Outline(card, 4, IconPainter::kInk);
         p.Fill(card, IconPainter::Hex(0xd5d9e6));
         p.Fill(S::RoundRect({6, 6}, {122, 140}, 24), kWhite);
         // The white face ends 10 pixels above the grey base, and its lower curves begin at 140 -
         // 24 = 116, which is 44 from the bottom. The border of 46 covers both the lip and those
         // curves.
         return p.Finish(Border(36, 46, 36));
       }},
      {"circle",
       [] {
         IconPainter p = Canvas(128, 128);
         p.Fill(S::Circle({64, 64}, 62), kWhite);
         return p.Finish();
       }},
      {"ring",
       [] {
         IconPainter p = Canvas(128, 128);
         p.Fill(S::Ring({64, 64}, 56, 12), kWhite);
         return p.Finish();
       }},
      {"circle_soft", [] { return SoftDisc(128, 32, 44, kWhite); }},
      {"shadow_round", [] { return SoftDisc(128, 36, 24, Color(0, 0, 0, 0.55f)); }},
      {"glow", [] { return SoftDisc(128, 40, 22, Color(1, 0.96f, 0.8f, 0.9f)); }},
      {"indicator_badge", [] { return Pill(128, 64, kWhite, 4, true); }},
      {"indicator_arrow",
       [] {
         IconPainter p = Canvas(64, 64);
         // At rest the tip points to the top of the texture, so a rotation has to be measured from
         // there.
         const S arrow = S::RoundPolygon({{32, 6}, {58, 52}, {32, 42}, {6, 52}}, 4);
         p.painter().Outline(arrow, 4, IconPainter::kInk);
         p.Fill(arrow, kWhite);
         return p.Finish();
       }},
      {"joystick_base",
       [] {
         IconPainter p = Canvas(256, 256);
         const V c{128, 128};
         p.Fill(S::Circle(c, 118), Paint::Radial(c, 118, Color(1, 1, 1, 0.08f), Color(1, 1, 1, 0.3f)));
         p.Fill(S::Ring(c, 118, 8), Color(1, 1, 1, 0.7f));
         // Four small triangles a quarter turn apart, with the tip at radius 104 and the base at
         // 86, so they point outwards.
         for (int i = 0; i < 4; ++i) {
           p.Fill(S::RoundPolygon({S::OnCircle(c, 104, i * 90.0f), S::OnCircle(c, 86, i * 90.0f + 9),
                                   S::OnCircle(c, 86, i * 90.0f - 9)},
                                  2),
                  Color(1, 1, 1, 0.6f));
         }
         return p.Finish();
       }},
      {"joystick_knob",
       [] {
         IconPainter p = Canvas(128, 128);
         const S knob = S::Circle({64, 64}, 50);
         p.painter().Shadow(knob, {0, 5}, 8, Ink(0.35f));
         p.painter().Outline(knob, 5, IconPainter::kInk);
         p.Fill(knob, Paint::Radial({56, 50}, 64, kWhite, IconPainter::Hex(0xc8cfe0)));
         p.Highlight(knob, 0.7f);
         return p.Finish();
       }},
      {"kill_text_bg",
       [] {
         IconPainter p = Canvas(256, 64);
         // The two halves mirror each other: the dark fades in over the first 110 pixels and out
         // over the last 110, leaving the 36 in the middle at full strength behind the text.
         p.Fill(S::RoundRect({0, 6}, {128, 58}, 0), Paint::Linear({0, 0}, Ink(0.0f), {110, 0}, Ink(0.78f)));
         p.Fill(S::RoundRect({128, 6}, {256, 58}, 0), Paint::Linear({146, 0}, Ink(0.78f), {256, 0}, Ink(0.0f)));
         const Color gold(1, 0.85f, 0.3f, 0.9f);
         // Same red, green and blue as gold with zero alpha, so the lines fade out without
         // shifting in hue.
         const Color faded(1, 0.85f, 0.3f, 0.0f);
         for (float y : {6.0f, 55.0f}) {
           p.Fill(S::RoundRect({20, y}, {128, y + 3}, 0), Paint::Linear({20, 0}, faded, {128, 0}, gold));
           p.Fill(S::RoundRect({128, y}, {236, y + 3}, 0), Paint::Linear({128, 0}, gold, {236, 0}, faded));
         }
         return p.Finish();
       }},
      {"vignette",
       [] {
         IconPainter p = Canvas(256, 256);
         // The frame reaches 40 pixels past the canvas on each side, which moves its own blurred
         // outer edge away from the picture. The falloff towards the centre comes from the edge of
         // the elliptical hole.
         S frame = S::RoundRect({-40, -40}, {296, 296}, 0);
         frame.Subtract(S::Ellipse({128, 128}, {118, 118}));
         p.painter().Shadow(frame, {0, 0}, 70, Ink(0.75f));
         return p.Finish();
       }},
  };
}
