/*
 * Builds the list of named weapon skin painters, each pairing a texture name with a drawing
 * recipe. The local entry helper gives every recipe a fixed seed and wraps it so that a call
 * creates a new PatternPainter, runs the recipe and returns the finished image. Recipes start with
 * a base colour and add layers over it, so the order of calls within a recipe decides what stays
 * visible.
 */
#include "game/content/art/WeaponPatterns.h"

#include <functional>

#include "game/content/art/PatternPainter.h"

namespace {

using S = VectorShape;
using Draw = std::function<void(PatternPainter&)>;

Color Grey(float v, float a = 1.0f) { return {v, v, v, a}; }

}  // namespace

std::vector<std::pair<std::string, TextureLibrary::Painter>> WeaponPatterns::Entries() {
  using E = std::pair<std::string, TextureLibrary::Painter>;
  uint64_t seed = 100;
  // The counter is captured by reference because it must advance from one entry to the next while
  // the list is built.
  auto entry = [&seed](const char* name, Draw draw) {
    // A braced list is evaluated from top to bottom, so camo gets 101, candy 102 and wave 111.
    // Inserting or moving an entry changes the seeds, and with them the random layout, of those
    // after it; new ones at the end leave the rest alone.
    const uint64_t s = ++seed;
    return E{name, [s, draw] {
               // The seed and recipe are held by value, since the painter outlives this function,
               // and each call starts again from the same seed.
               PatternPainter p(s);
               draw(p);
               return p.Finish();
             }};
  };
  return {
      entry("tex_weapon_camo",
            [](PatternPainter& p) {
              p.Base(Grey(0.95f));
              p.Spots(10, 10, 20, Grey(0.78f));
              p.Spots(10, 7, 14, Grey(0.62f));
              p.Spots(8, 4, 9, Grey(0.86f));
            }),
      entry("tex_weapon_candy",
            [](PatternPainter& p) {
              p.Base(Grey(1.0f));
              p.Diagonal(4, 14, PatternPainter::Hex(0xffc2d6));
              p.Diagonal(4, 4, Grey(0.85f));
            }),
      entry("tex_weapon_crystal",
            [](PatternPainter& p) {
              p.Base(Grey(0.92f));
              // A reference, so the draws below advance the painter's own generator instead of a
              // copy.
              Random& r = p.random();
              for (int i = 0; i < 28; ++i) {
                const Vector2 c{r.NextFloat(0, 128), r.NextFloat(0, 128)};
                const float s = r.NextFloat(10, 22);
                // A triangle from c, with one corner exactly s further along x and another exactly
                // s further along y; the other coordinate of each varies by up to s either way.
                // The alpha of 0.8 lets overlapping facets show through.
                p.painter().Fill(
                    S::Polygon({c, c + Vector2(s, r.NextFloat(-s, s)), c + Vector2(r.NextFloat(-s, s), s)}),
                    Grey(r.NextFloat(0.72f, 1.0f), 0.8f));
              }
              p.Sparkles(6, 6, Grey(1.0f));
            }),
      entry("tex_weapon_ghost",
            [](PatternPainter& p) {
              p.Base(Grey(0.9f));
              // Blended over the 0.9 base, white at alpha 0.8 gives about 0.98, so the spots stay
              // faint.
              p.Spots(9, 8, 16, Grey(1.0f, 0.8f), 10);
              p.Waves(3, 6, 3, Grey(0.78f, 0.7f), 10);
            }),
      entry("tex_weapon_gold",
            [](PatternPainter& p) {
              p.Base(PatternPainter::Hex(0xfff6d8));
              p.Stripes(true, 4, 10, PatternPainter::Hex(0xf0dca0), 16);
              p.Sparkles(10, 7, Grey(1.0f));
            }),
      entry("tex_weapon_jungle",
            [](PatternPainter& p) {
              p.Base(Grey(0.96f));
              p.Leaves(18, 26, PatternPainter::Hex(0xc9dcb8));
              p.Leaves(12, 18, PatternPainter::Hex(0xa9c79a));
            }),
      entry("tex_weapon_lava",
            [](PatternPainter& p) {
              p.Base(PatternPainter::Hex(0xfff0c0));
              p.Spots(14, 8, 18, PatternPainter::Hex(0x9a8a88));
              p.Zigzag(true, 3, 6, 6, 3, PatternPainter::Hex(0xffd070));
            }),
      entry("tex_weapon_neon",
            [](PatternPainter& p) {
              p.Base(Grey(0.72f));
              p.Stripes(true, 4, 4, Grey(1.0f));
              p.Stripes(false, 4, 4, Grey(1.0f));
              // White over the white stripes changes nothing, but over the 0.72 base a quarter of
              // white gives about 0.79, a dim glow.
              p.Stripes(true, 4, 10, Grey(1.0f, 0.25f));
            }),
      entry("tex_weapon_rune",
            [](PatternPainter& p) {
              p.Base(Grey(0.95f));
              Random& r = p.random();
              for (int gy = 0; gy < 4; ++gy) {
                for (int gx = 0; gx < 4; ++gx) {
                  // Sixteen cells of 32 fill the 128-pixel tile, and the offset of 8 and 6 keeps
                  // each mark off the cell's near edges.
                  const Vector2 o{gx * 32.0f + 8, gy * 32.0f + 6};
                  std::vector<Vector2> stroke;
                  // The y steps reach 3 * 6.5 = 19.5, so a mark ends at 25.5 within its cell,
                  // while x jumps at random between columns 8 apart.
                  for (int k = 0; k < 4; ++k) stroke.push_back(o + Vector2(r.NextInt(0, 3) * 8.0f, k * 6.5f));
                  p.painter().Fill(S::Polyline(stroke, 3), Grey(0.62f));
                }
              }
            }),
      entry("tex_weapon_tribal",
            [](PatternPainter& p) {
              p.Base(Grey(0.96f));
              p.Zigzag(true, 4, 4, 7, 5, Grey(0.62f));
              p.Stripes(true, 4, 2, Grey(0.75f), 0);
            }),
      entry("tex_weapon_wave",
            [](PatternPainter& p) {
              p.Base(Grey(1.0f));
              p.Waves(5, 6, 7, PatternPainter::Hex(0xc4def0));
              p.Waves(5, 6, 2, Grey(0.98f), 4);
            }),
  };
}
