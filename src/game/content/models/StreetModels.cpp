/*
 * Builds a map's flat surfaces as coloured patches and low blocks in the MeshBuilder the caller
 * passes in. Wide areas go through a shared tile helper that sets a colour before each patch, with
 * small shade changes taken from a hash of the tile's centre. Roads ask the caller's callbacks
 * what crosses them, cut themselves into runs along z, and lay tarmac, sidewalks and marks from
 * those runs. Within a function, patches at the same height are laid side by side and details go
 * slightly higher.
 */
#include "game/content/models/StreetModels.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "game/content/models/MapArtKit.h"

namespace {

using K = MapArtKit;

// Tiles of `step` over [x0,x1] x [z0,z1] at height y, each shaded by `tone`.
template <class Tone>
void Tiles(MeshBuilder& b, float x0, float z0, float x1, float z1, float step, float y, Tone tone) {
  // The step is only a target: the count is rounded and the tiles stretched so that they end on x1
  // and z1. A side of 10 with step 6 gives round(1.67) = 2 tiles of 5. The minimum of 1 keeps a
  // side shorter than half a step from dividing by zero below.
  const int nx = std::max(1, static_cast<int>(std::round((x1 - x0) / step)));
  const int nz = std::max(1, static_cast<int>(std::round((z1 - z0) / step)));
  const float sx = (x1 - x0) / static_cast<float>(nx), sz = (z1 - z0) / static_cast<float>(nz);
  for (int i = 0; i < nx; ++i) {
    for (int j = 0; j < nz; ++j) {
      const float a = x0 + sx * static_cast<float>(i), c = z0 + sz * static_cast<float>(j);
      // The indexes let a tone lay a chequer, the centre lets it hash or measure a distance.
      b.SetColor(tone(i, j, a + sx / 2, c + sz / 2));
      K::Patch(b, a, c, a + sx, c + sz, y);
    }
  }
}

// Runs of [from, to) along z where `open(z)` holds, sampled every `step`.
std::vector<std::pair<float, float>> Runs(float from, float to, float step, const std::function<bool(float)>& open) {
  std::vector<std::pair<float, float>> runs;
  float start = 0;
  bool in = false;
  for (float z = from; z <= to + 1e-4f; z += step) {
    // The middle of each step decides for the whole step. From 0 to 1 in steps of 0.25, with
    // `open` true below 0.5, the samples at 0.125 and 0.375 hold and 0.625 does not, giving the
    // run (0, 0.5).
    const bool o = z < to - 1e-4f && open(z + step / 2);
    if (o && !in) start = z, in = true;
    if (!o && in) runs.emplace_back(start, std::min(z, to)), in = false;
  }
  return runs;
}

}  // namespace

void StreetModels::Ground(MeshBuilder& b, const Vector2& size, const Color& color, bool ruined) {
  const float hx = size.x / 2, hz = size.y / 2;
  const Color dirt = K::Mix(color, K::Rgb(0x7a6a52), 0.45f);
  Tiles(b, -hx, -hz, hx, hz, 6.0f, 0.0f, [&](int, int, float x, float z) {
    const uint32_t h = K::Hash(x, z, 7);
    // Larger soft patches from a coarser hash, small noise per tile.
    const float patch = K::Unit(K::Hash(std::floor(x / 12), std::floor(z / 12), 3));
    // Tile centres in one 12 by 12 cell share `patch`: 3 and 9 both floor to 0, 15 floors to 1.
    Color c = K::Shade(color, 0.975f + 0.025f * K::Unit(h) + 0.03f * patch);
    // The dirt pick reads the hash shifted by 16 bits, not the value that set the shade, so dirt
    // need not follow brightness.
    if (ruined && K::Unit(h >> 16) < 0.18f) c = K::Mix(c, dirt, 0.6f);
    const float edge = std::min(hx - std::abs(x), hz - std::abs(z));
    if (edge < 2.0f) c = K::Shade(c, 0.92f);
    return c;
  });
}

void StreetModels::Surround(MeshBuilder& b, const Vector2& size, const Color& ground, float reach) {
  const float hx = size.x / 2, hz = size.y / 2, kerb = 1.2f;
  b.SetColor(K::Mix(K::Shade(ground, 0.6f), K::Rgb(0x8d8a84), 0.55f));
  // The two z sides are longer by a kerb width at each end and fill the corners; the x sides keep
  // the plain size so that no blocks overlap.
  K::Block(b, {0, 0, -hz - kerb / 2}, {size.x + 2 * kerb, 0.16f, kerb});
  K::Block(b, {0, 0, hz + kerb / 2}, {size.x + 2 * kerb, 0.16f, kerb});
  K::Block(b, {-hx - kerb / 2, 0, 0}, {kerb, 0.16f, size.y});
  K::Block(b, {hx + kerb / 2, 0, 0}, {kerb, 0.16f, size.y});
  // The land beyond: a darker, duller field so the view never ends in sky.
  const Color land = K::Shade(K::Dull(ground, 0.15f), 0.8f);
  // The outer edge is a square measured from the longer side. A 40 by 60 ground with reach 100 has
  // ox = 21.2 and oz = 31.2, so far = 131.2 on both axes.
  const float ox = hx + kerb, oz = hz + kerb, far = std::max(ox, oz) + reach;
  auto band = [&](float x0, float z0, float x1, float z1) {
    Tiles(b, x0, z0, x1, z1, 16.0f, 0.0f,
          [&](int, int, float x, float z) { return K::Shade(land, 0.95f + 0.08f * K::Unit(K::Hash(x, z, 11))); });
  };
  // Two bands take the full width and two fill the gap between them, so the land covers no spot
  // twice and leaves the ground and kerb free.
  band(-far, -far, far, -oz);
  band(-far, oz, far, far);
  band(-far, -oz, -ox, oz);
  band(ox, -oz, far, oz);
}

// Road and Crossing both use this, which keeps the stripes between the kerbs. A width of 10 gives
// 1.3; the limits apply below about 6.2 and above about 10.8.
float StreetModels::SidewalkWidth(float roadWidth) { return std::clamp(roadWidth * 0.13f, 0.8f, 1.4f); }

void StreetModels::Road(MeshBuilder& b, float width, float length, const Color& street, const Style& style,
                        const Covered& covered, const Yields& yields) {
  const float hw = width / 2, hl = length / 2, walk = SidewalkWidth(width);
  const float lane = hw - walk;
  // The tarmac in runs along z: left out where this road yields, kerb to
  // kerb across a square it paves, between the kerbs elsewhere.
  enum class Span { None, Lanes, Square };
  auto spanAt = [&](float z) {
    // Yielding is tested first, so a road that yields a square leaves it out even where `covered`
    // holds.
    if (yields && yields(z)) return Span::None;
    return covered && covered(0, z, 0) ? Span::Square : Span::Lanes;
  };
  const float step = 0.25f;
  for (float z0 = -hl; z0 < hl - 1e-4f;) {
    // The inner loop starts from this same sample, so z1 moves at least one step and the outer
    // loop ends. A road 10 long with a square from -2 to 2 gives Lanes to -2, Square to 2, then
    // Lanes to 5.
    const Span span = spanAt(std::min(z0 + step / 2, hl));
    float z1 = z0;
    while (z1 < hl - 1e-4f && spanAt(std::min(z1 + step / 2, hl)) == span) z1 = std::min(z1 + step, hl);
    const float x = span == Span::Square ? hw : lane;
    if (span != Span::None && style.cobbles) {
      // Setts in rows, two tones.
      Tiles(b, -x, z0, x, z1, 1.0f, kRoadY, [&](int i, int j, float tx, float tz) {
        const float n = K::Unit(K::Hash(tx, tz, 5));
        return K::Shade(street, ((i + j) % 2 ? 0.94f : 1.02f) + 0.06f * n);
      });
    } else if (span != Span::None) {
      Tiles(b, -x, z0, x, z1, 6.0f, kRoadY, [&](int, int, float tx, float tz) {
        Color c = K::Shade(street, 0.97f + 0.05f * K::Unit(K::Hash(tx, tz, 5)));
        if (style.ruined && K::Unit(K::Hash(tx, tz, 9)) < 0.25f) c = K::Shade(c, 0.8f);
        return c;
      });
    }
    z0 = z1;
  }
  // Sidewalks and kerbs stop where another street crosses.
  const Color paving = K::Mix(street, K::Rgb(style.ruined ? 0x7d7a74 : 0xc9c4b8), 0.7f);
  const Color kerbColor = K::Mix(paving, Color(1.0f), style.ruined ? 0.1f : 0.35f);
  for (int side = -1; side <= 1; side += 2) {
    const float mid = static_cast<float>(side) * (hw - walk / 2);
    const float line = static_cast<float>(side) * (lane - 0.02f);
    // A step is open only when both a point just inside the lane and one just inside the outer
    // edge are clear, so a street meeting the road from one side cuts only that sidewalk. With no
    // `covered`, nothing is cut.
    for (auto [z0, z1] : Runs(-hl, hl, 0.25f, [&](float z) {
           return !covered || (!covered(line, z, 0) && !covered(static_cast<float>(side) * (hw - 0.05f), z, 0));
         })) {
      b.SetColor(paving);
      K::Block(b, {mid, 0, (z0 + z1) / 2}, {walk, kSidewalkHeight, z1 - z0});
      b.SetColor(kerbColor);
      // The kerb stands inside the sidewalk block, and its extra 0.03 of height lifts its top
      // clear of the paving.
      K::Block(b, {static_cast<float>(side) * (lane + 0.09f), 0, (z0 + z1) / 2},
               {0.18f, kSidewalkHeight + 0.03f, z1 - z0});
    }
  }
  if (style.cobbles) return;
  // Dashed centre line, with a solid edge line by each kerb.
  const Color paint = style.ruined ? Color(0.72f, 0.70f, 0.62f, 1) : Color(0.96f, 0.95f, 0.9f, 1);
  b.SetColor(paint);
  const float dash = 2.0f, gap = 2.5f;
  for (float z = -hl + 1.0f; z + dash < hl; z += dash + gap) {
    const float zc = z + dash / 2;
    // Testing the two ends is enough because a crossing grown by kStripeReach on each side is
    // longer than a 2 unit dash.
    if (covered && (covered(0, z, kStripeReach) || covered(0, z + dash, kStripeReach))) continue;
    if (style.ruined && K::Unit(K::Hash(0, zc, 13)) < 0.3f) continue;
    K::Patch(b, -0.1f, z, 0.1f, z + dash, kMarkY);
  }
  for (int side = -1; side <= 1; side += 2) {
    const float x = static_cast<float>(side) * (lane - 0.45f);
    for (auto [z0, z1] : Runs(-hl, hl, 0.5f, [&](float z) { return !covered || !covered(x, z, kStripeReach); })) {
      // Each line is trimmed by 0.5 at both ends, so the shortest one drawn is 0.5 long.
      if (z1 - z0 < 1.5f) continue;
      K::Patch(b, x - 0.07f, z0 + 0.5f, x + 0.07f, z1 - 0.5f, kMarkY);
    }
  }
}

void StreetModels::Crossing(MeshBuilder& b, float width, const Color& paint) {
  // For a width of 10 the walk is 1.3 and the span 3.5, which gives seven stripes starting at x =
  // -3.25 and running from z = 5.4 to 7.6. Road's marks stop kStripeReach from the square, at 7.8,
  // just beyond them.
  const float h = width / 2, walk = SidewalkWidth(width), span = h - walk - 0.2f;
  const float band0 = h + 0.4f, band1 = h + kStripeReach - 0.2f;  // just outside the square
  b.SetColor(paint);
  for (int side = 0; side < 4; ++side) {
    // Push and Pop make each side turn from the same starting frame; without them the angles would
    // add up.
    b.Push();
    b.Rotate({0, 90.0f * static_cast<float>(side), 0});
    for (float x = -span + 0.25f; x + 0.5f <= span; x += 1.0f) K::Patch(b, x, band0, x + 0.5f, band1, kMarkY);
    b.Pop();
  }
}

void StreetModels::Plaza(MeshBuilder& b, const Vector2& size, const Color& color, bool ruined) {
  const float hx = size.x / 2, hz = size.y / 2, rim = 1.0f;
  const Color border = K::Shade(color, 0.82f);
  b.SetColor(border);
  K::Patch(b, -hx, -hz, hx, -hz + rim, kPlazaY);
  K::Patch(b, -hx, hz - rim, hx, hz, kPlazaY);
  // The x strips stop short of the z strips, since two patches at one height would flicker in the
  // corners.
  K::Patch(b, -hx, -hz + rim, -hx + rim, hz - rim, kPlazaY);
  K::Patch(b, hx - rim, -hz + rim, hx, hz - rim, kPlazaY);
  Tiles(b, -hx + rim, -hz + rim, hx - rim, hz - rim, 2.0f, kPlazaY, [&](int i, int j, float x, float z) {
    Color c = K::Shade(color, ((i + j) % 2 ? 0.95f : 1.03f) + 0.03f * K::Unit(K::Hash(x, z, 17)));
    // A ring of darker slabs halfway to the middle frames the square.
    const float d = std::max(std::abs(x) / hx, std::abs(z) / hz);
    // On a 40 by 40 plaza the tile centres fall on even numbers, and only those at 12 (12 / 20 =
    // 0.6) hit the band, so the ring is one tile wide.
    if (d > 0.55f && d < 0.65f) c = K::Shade(c, 0.88f);
    if (ruined) {
      // The scorch is full at the centre and gone at half the shorter half side: 10 units out on a
      // 40 by 40 plaza.
      const float burn = 1.0f - std::min(1.0f, std::hypot(x, z) / (0.5f * std::min(hx, hz)));
      c = K::Mix(c, K::Rgb(0x2b2622), 0.7f * burn * (0.6f + 0.4f * K::Unit(K::Hash(x, z, 19))));
    }
    return c;
  });
}

void StreetModels::Park(MeshBuilder& b, const Vector2& size, const Color& grass,
                        const std::function<bool(float x, float z)>& open) {
  const float hx = size.x / 2, hz = size.y / 2, path = 1.6f;
  Tiles(b, -hx, -hz, hx, hz, 2.0f, kParkY,
        [&](int, int, float x, float z) { return K::Shade(grass, 0.95f + 0.08f * K::Unit(K::Hash(x, z, 23))); });
  // Two gravel paths crossing, and flower beds in the quarters.
  const Color gravel = K::Rgb(0xe2d3ac);
  b.SetColor(gravel);
  const float py = kParkY + 0.003f;
  K::Patch(b, -path / 2, -hz, path / 2, hz, py);
  // The second path is laid in two halves so that it does not overlap the first at the same
  // height.
  K::Patch(b, -hx, -path / 2, -path / 2, path / 2, py);
  K::Patch(b, path / 2, -path / 2, hx, path / 2, py);
  const Color flowers[] = {K::Rgb(0xf28ab0), K::Rgb(0xf6d55c), K::Rgb(0xffffff), K::Rgb(0xc58af2)};
  for (int q = 0; q < 4; ++q) {
    const float sx = (q & 1) ? 1.0f : -1.0f, sz = (q & 2) ? 1.0f : -1.0f;
    const float cx = sx * (path / 2 + 1.8f), cz = sz * (path / 2 + 1.8f);
    // Only the bed's centre is asked about, 2.6 out on each axis, though the bed spans 1.5 to 3.7.
    if (open && !open(cx, cz)) continue;
    b.SetColor(K::Shade(grass, 0.75f));
    K::Patch(b, cx - 1.1f, cz - 1.1f, cx + 1.1f, cz + 1.1f, py);
    b.SetColor(flowers[q]);
    for (int k = 0; k < 4; ++k) {
      const float fx = cx + ((k & 1) ? 0.45f : -0.45f), fz = cz + ((k & 2) ? 0.45f : -0.45f);
      K::Patch(b, fx - 0.22f, fz - 0.22f, fx + 0.22f, fz + 0.22f, py + 0.002f);
    }
  }
}

void StreetModels::Path(MeshBuilder& b, float width, float length, const Color& gravel) {
  const float hw = width / 2, hl = length / 2, edge = 0.18f;
  b.SetColor(K::Shade(gravel, 0.82f));
  K::Patch(b, -hw, -hl, -hw + edge, hl, kParkY);
  K::Patch(b, hw - edge, -hl, hw, hl, kParkY);
  Tiles(b, -hw + edge, -hl, hw - edge, hl, 1.5f, kParkY,
        [&](int, int, float x, float z) { return K::Shade(gravel, 0.96f + 0.07f * K::Unit(K::Hash(x, z, 31))); });
  // Stepping slabs down the middle, slightly off line.
  b.SetColor(K::Mix(gravel, Color(1.0f), 0.35f));
  for (float z = -hl + 1.0f; z + 0.6f < hl; z += 1.6f) {
    // On a path 2 wide, a hash value of 0 moves the slab by -0.25 and a value of 1 by 0.25.
    const float x = 0.25f * (K::Unit(K::Hash(0, z, 37)) - 0.5f) * width;
    K::Patch(b, x - 0.45f, z, x + 0.45f, z + 0.6f, kParkY + 0.003f);
  }
}
