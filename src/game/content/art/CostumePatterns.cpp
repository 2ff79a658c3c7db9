/*
 * Builds the list of named texture painters for the costume sets, two per set: body and pants.
 * Entries walks the table from Sets and wraps each drawing function in a closure that creates a
 * PatternPainter with its own seed, runs the function on it and returns the finished result.
 * Nothing is drawn while the list is built, only when a closure is called. Seeds follow table
 * order, so that order affects how the textures look.
 */
#include "game/content/art/CostumePatterns.h"

#include <functional>

#include "game/content/art/PatternPainter.h"

namespace {

using S = VectorShape;
using Draw = std::function<void(PatternPainter&)>;
Color H(uint32_t rgb, float a = 1.0f) { return PatternPainter::Hex(rgb, a); }

// One costume. The name is the part after tex_set_, so bee gives tex_set_bee and
// tex_set_bee_pants; renaming it changes the keys the textures are registered under.
struct Set {
  const char* name;
  Draw body;
  Draw pants;
};

// Add new sets at the end: one inserted earlier changes the seed of every set after it and so
// moves their random marks. Later calls paint over earlier ones, so Base comes first.
std::vector<Set> Sets() {
  return {
      {"banana",
       [](PatternPainter& p) {
         p.Base(H(0xffe04a));
         p.Stripes(false, 4, 3, H(0xf2c93a));
         p.Stripes(true, 1, 14, H(0x7a5a2e));  // the tips, where the wrap meets top and bottom
         p.Spots(6, 1.5f, 3, H(0x9a7a3e));
       },
       [](PatternPainter& p) {
         p.Base(H(0xf2c93a));
         p.Stripes(false, 4, 5, H(0xe0b22e));
         p.Stripes(true, 1, 10, H(0x7a5a2e), 0);
       }},
      {"ice",
       [](PatternPainter& p) {
         p.Base(H(0xa8e6ff));
         for (int i = 0; i < 16; ++i) {
           // Taken by reference so that the draws advance the painter's own generator; a copy
           // would give the same numbers in each pass of the loop.
           Random& r = p.random();
           // Braces evaluate left to right, which fixes that x is drawn before y; the size is the
           // third draw.
           const Vector2 c{r.NextFloat(0, 128), r.NextFloat(0, 128)};
           const float s = r.NextFloat(12, 24);
           p.painter().Fill(S::Polygon({c, c + Vector2(s, s * 0.3f), c + Vector2(s * 0.4f, s)}), H(0xe8f8ff, 0.6f));
         }
         p.Sparkles(8, 6, H(0xffffff));
       },
       [](PatternPainter& p) {
         p.Base(H(0x6fc6ef));
         p.Zigzag(true, 2, 5, 5, 4, H(0xd8f4ff));
       }},
      {"ghost",
       [](PatternPainter& p) {
         p.Base(H(0xf6f7ff));
         p.Spots(6, 8, 14, H(0xe2e4f4), 8);
         p.Waves(1, 7, 12, H(0xcfd2ea), 112);  // the wavy hem
       },
       [](PatternPainter& p) {
         p.Base(H(0xe6e8f6));
         p.Waves(2, 6, 6, H(0xcfd2ea), 20);
       }},
      {"bee",
       [](PatternPainter& p) {
         p.Base(H(0xffc61a));
         p.Stripes(true, 3, 20, H(0x2b2430), 10);
       },
       [](PatternPainter& p) {
         p.Base(H(0x2b2430));
         p.Stripes(true, 2, 10, H(0xffc61a), 32);
       }},
      {"devil",
       [](PatternPainter& p) {
         p.Base(H(0xe8383d));
         p.Zigzag(true, 2, 6, 6, 5, H(0xb8222a));
         p.Spots(8, 2, 4, H(0xff7a5a));
       },
       [](PatternPainter& p) {
         p.Base(H(0x8a1c24));
         p.Zigzag(true, 1, 6, 8, 6, H(0xffb040));
       }},
      {"dino",
       [](PatternPainter& p) {
         p.Base(H(0x5ccf5a));
         p.Spots(12, 5, 10, H(0x3fae44));
         p.Spots(10, 2, 4, H(0xb8f0a0));
       },
       [](PatternPainter& p) {
         p.Base(H(0x3fae44));
         p.Zigzag(true, 1, 8, 7, 7, H(0xffa23a));
       }},
      {"shark",
       [](PatternPainter& p) {
         p.Base(H(0x6f9fd1));
         // Runs from -1 to 129 across, so the side edges fall outside the 0 to 128 span and not on
         // the seam where the texture repeats.
         p.painter().Fill(S::RoundRect({-1, 72}, {129, 129}, 0), H(0xf2f6fb));  // the belly
         p.Waves(1, 5, 6, H(0xf2f6fb), 70);
         p.Stripes(false, 3, 3, H(0x5a88bb), 10);
       },
       [](PatternPainter& p) {
         p.Base(H(0x4f7fb4));
         p.Waves(2, 5, 5, H(0x9cc4ea));
       }},
      {"grape",
       [](PatternPainter& p) {
         p.Base(H(0x8a4fd6));
         p.Rings(4, 5, H(0xab78ee));
         p.Spots(10, 3, 5, H(0xd4b8ff));
       },
       [](PatternPainter& p) {
         p.Base(H(0x6a34b0));
         p.Spots(12, 5, 9, H(0x8a4fd6));
       }},
      {"tiger",
       [](PatternPainter& p) {
         p.Base(H(0xff9226));
         Random& r = p.random();
         for (int i = 0; i < 8; ++i) {
           // Eight columns 16 apart span 128, each shifted by up to 3: i = 2 gives x from 29 to
           // 35. The wedge is 14 wide at y and narrows to a point at y + 58.
           const float x = i * 16.0f + r.NextFloat(-3, 3);
           const float y = r.NextFloat(0, 128);
           p.painter().Fill(S::RoundPolygon({{x - 7, y}, {x + 7, y}, {x + 2, y + 58}}, 2), H(0x2b2430));
         }
         p.Stripes(true, 1, 10, H(0xfff1e0), 120);
       },
       [](PatternPainter& p) {
         p.Base(H(0xf07a10));
         p.Zigzag(false, 6, 3, 4, 5, H(0x2b2430));
       }},
      {"chick",
       [](PatternPainter& p) {
         p.Base(H(0xffe14d));
         for (int row = 0; row < 8; ++row) {
           for (int col = 0; col < 8; ++col) {
             // Odd rows move by 8, half the spacing: row 1 starts at (8, 16), row 2 at (0, 32).
             // The row count must stay even for the stagger to carry on where the texture repeats.
             const Vector2 c{col * 16.0f + (row % 2) * 8.0f, row * 16.0f};
             p.painter().Fill(S::Arc(c, 7, 3, 100, 260), H(0xf5c830));
           }
         }
       },
       [](PatternPainter& p) {
         p.Base(H(0xff9a1f));
         p.Stripes(true, 2, 4, H(0xffd070), 20);
       }},
      {"frog",
       [](PatternPainter& p) {
         p.Base(H(0x6fd44a));
         p.Spots(9, 6, 11, H(0x3f9f34));
         p.Spots(6, 2, 4, H(0xc4f09a));
       },
       [](PatternPainter& p) {
         p.Base(H(0x4fae3a));
         p.Spots(8, 5, 9, H(0x357f2a));
       }},
      {"piggy",
       [](PatternPainter& p) {
         p.Base(H(0xff9ec0));
         p.Spots(5, 10, 18, H(0xffc4d8), 6);
       },
       [](PatternPainter& p) {
         p.Base(H(0xf27aa6));
         p.Diagonal(4, 5, H(0xffb0cc));
       }},
      {"bear",
       [](PatternPainter& p) {
         p.Base(H(0xb0713f));
         Random& r = p.random();
         for (int i = 0; i < 60; ++i) {
           const Vector2 c{r.NextFloat(0, 128), r.NextFloat(0, 128)};
           p.painter().Fill(S::Line(c, c + Vector2(r.NextFloat(-3, 3), 8), 2), H(0x8d5a31));
         }
       },
       [](PatternPainter& p) {
         p.Base(H(0x7a4a26));
         p.Stripes(false, 8, 2, H(0x693e1f));
       }},
      {"ninja",
       [](PatternPainter& p) {
         p.Base(H(0x2f3447));
         p.Stripes(false, 8, 1.5f, H(0x262a3a));
         p.Stripes(true, 1, 14, H(0xe8383d), 92);  // the belt
         p.Stripes(true, 1, 3, H(0xff7a7a), 88);
       },
       [](PatternPainter& p) {
         p.Base(H(0x262a3a));
         p.Stripes(true, 4, 2, H(0x3b4158), 16);
       }},
      {"knight",
       [](PatternPainter& p) {
         p.Base(H(0x9aa8bc));
         p.Rings(8, 2.5f, H(0xcdd6e4));                                       // chainmail
         p.painter().Fill(S::RoundRect({-1, 0}, {129, 30}, 0), H(0xc4cfdf));  // a plate band
         p.Stripes(true, 1, 3, H(0x6b778b), 30);
         // Rivets at x = 8, 24 and so on to 120, halfway down the band; the gap across the repeat,
         // 120 to 136, is 16 too.
         for (int i = 0; i < 8; ++i) p.painter().Fill(S::Circle({i * 16.0f + 8, 15}, 2.5f), H(0x6b778b));
       },
       [](PatternPainter& p) {
         p.Base(H(0x8a97ab));
         p.Stripes(true, 4, 3, H(0x6b778b), 8);
         p.Stripes(true, 4, 8, H(0xc4cfdf, 0.6f), 20);
       }},
  };
}

}  // namespace

std::vector<std::pair<std::string, TextureLibrary::Painter>> CostumePatterns::Entries() {
  std::vector<std::pair<std::string, TextureLibrary::Painter>> entries;
  uint64_t seed = 200;
  for (const Set& set : Sets()) {
    const std::string name = std::string("tex_set_") + set.name;
    for (const auto& [suffix, draw] : {std::pair{"", set.body}, std::pair{"_pants", set.pants}}) {
      // Raised before use, so the banana body gets 201, its pants 202 and the ice body 203. Held
      // by value, it makes each repaint start from the same seed.
      const uint64_t s = ++seed;
      // The drawing function is copied in because the pair and the Set it came from are gone by
      // the time the painter runs.
      entries.push_back({name + suffix, [s, d = draw] {
                           PatternPainter p(s);
                           d(p);
                           return p.Finish();
                         }});
    }
  }
  return entries;
}
