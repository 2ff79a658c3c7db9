/*
 * Models plants and planted stonework from coloured spheres, cones and boxes, appended to the
 * caller's MeshBuilder. Blob and Trunk make the leafy and woody parts, and MapArtKit supplies the
 * shades, blocks and hashes. Colour is builder state, so it is set before each piece that needs a
 * new one. Nothing is random: a hedge varies only with its length and seed.
 */
#include "game/content/models/NatureModels.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "game/content/models/MapArtKit.h"

namespace {
using K = MapArtKit;
const Color kBark = MapArtKit::Rgb(0x7a5236);

void Blob(MeshBuilder& b, const Vector3& at, const Vector3& radii, const Color& c, int segments = 7) {
  b.SetColor(c);
  b.Push();
  b.Translate(at);
  // Scales a unit sphere, so `radii` are the half sizes along each axis.
  b.Scale(radii);
  b.AddSphere(1.0f, segments, 5);
  b.Pop();
}

void Trunk(MeshBuilder& b, float radius, float height, const Color& c) {
  b.SetColor(c);
  // Tapers around the given radius: 0.2 gives 0.25 at the foot and 0.16 at the top.
  b.AddCone(radius * 1.25f, radius * 0.8f, height, 6);
}
}  // namespace

// Values other than 1 and 2 count as the round tree, as in Tree's switch. Keep both functions in
// step with the shapes there: the round tree's top ball ends at 3.25 + 0.55 = 3.8.
float NatureModels::TreeRadius(int variant) { return variant == 1 ? 1.3f : variant == 2 ? 0.95f : 1.45f; }
float NatureModels::TreeHeight(int variant) { return variant == 1 ? 4.2f : variant == 2 ? 4.6f : 3.8f; }

void NatureModels::Tree(MeshBuilder& b, int variant, const Color& canopy, bool dead) {
  const Color light = K::Shade(canopy, 1.12f), dark = K::Shade(canopy, 0.82f);
  if (dead) {
    // A bare trunk with a few crooked limbs and a last tuft or two.
    const Color bark = K::Shade(K::Dull(kBark, 0.5f), 0.7f);
    Trunk(b, 0.2f, 2.6f, bark);
    // Each row holds the lean in degrees, the heading about the trunk and the height where the
    // limb starts.
    const float limbs[][3] = {{35, 0, 1.6f}, {-40, 120, 1.9f}, {30, 230, 2.3f}};
    for (const auto& l : limbs) {
      b.Push();
      b.Translate({0, l[2], 0});
      b.Rotate({0, l[1], l[0]});
      b.AddCone(0.1f, 0.03f, 1.3f, 5);
      b.Pop();
    }
    Blob(b, {0.5f, 2.9f, 0.2f}, {0.55f, 0.4f, 0.5f}, K::Dull(canopy, 0.3f), 6);
    // A dead pine gets one tuft; the other variants get two and otherwise look alike.
    if (variant != 1) Blob(b, {-0.6f, 2.5f, -0.3f}, {0.4f, 0.3f, 0.4f}, K::Dull(dark, 0.3f), 6);
    return;
  }
  switch (variant) {
    case 1: {  // pine: stacked cones
      Trunk(b, 0.16f, 1.0f, kBark);
      // Each row holds base height, base radius and cone height. The tiers overlap so the trunk
      // stays hidden between them: the first ends at 2.2 and the second starts at 1.7. The last
      // ends at 2.6 + 1.6 = 4.2, which is TreeHeight(1).
      const float tiers[][3] = {{0.7f, 1.35f, 1.5f}, {1.7f, 1.05f, 1.35f}, {2.6f, 0.7f, 1.6f}};
      const Color shades[] = {dark, canopy, light};
      for (int i = 0; i < 3; ++i) {
        b.SetColor(shades[i]);
        b.Push();
        b.Translate({0, tiers[i][0], 0});
        b.AddCone(tiers[i][1], 0.0f, tiers[i][2], 7);
        b.Pop();
      }
      break;
    }
    case 2:  // poplar: one tall leafy spindle
      Trunk(b, 0.14f, 1.2f, kBark);
      Blob(b, {0, 2.7f, 0}, {0.9f, 1.85f, 0.9f}, canopy);
      Blob(b, {0.25f, 3.6f, -0.2f}, {0.5f, 0.8f, 0.5f}, light, 6);
      break;
    default:  // round: a cluster of leafy balls
      Trunk(b, 0.18f, 1.6f, kBark);
      Blob(b, {0, 2.45f, 0}, {1.3f, 1.15f, 1.3f}, canopy);
      Blob(b, {0.75f, 2.0f, 0.35f}, {0.8f, 0.7f, 0.8f}, dark, 6);
      Blob(b, {-0.55f, 2.15f, -0.5f}, {0.75f, 0.7f, 0.75f}, light, 6);
      Blob(b, {-0.1f, 3.25f, 0.15f}, {0.7f, 0.55f, 0.7f}, light, 6);
      break;
  }
}

void NatureModels::Hedge(MeshBuilder& b, float length, const Color& leaves, float seed) {
  // Segments of varied height and shade, so the row reads as bushes.
  const float step = 1.6f;
  // Rounds down, with at least one segment, then stretches the segments to fill the length. A
  // length of 5 gives 3 segments of about 1.67; a length of 1 gives one of 1.
  const int n = std::max(1, static_cast<int>(length / step));
  const float w = length / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    const float x = -length / 2 + w * (static_cast<float>(i) + 0.5f);
    // The segment's local x and the seed pick its look, so two hedges of equal length and seed
    // come out the same.
    const uint32_t h = K::Hash(x, seed, 29);
    const float height = 0.9f + 0.45f * K::Unit(h);
    b.SetColor(K::Shade(leaves, 0.88f + 0.2f * K::Unit(h >> 8)));
    // The extra 0.05 makes neighbours overlap and closes the seams. Depth runs from 1.3 to 1.6,
    // taken from other bits of the hash than the height.
    K::Block(b, {x, 0, 0}, {w + 0.05f, height, 1.3f + 0.3f * K::Unit(h >> 16)});
  }
}

void NatureModels::Bush(MeshBuilder& b, const Color& leaves) {
  Blob(b, {0, 0.5f, 0}, {0.72f, 0.52f, 0.68f}, leaves);
  Blob(b, {0.42f, 0.38f, 0.22f}, {0.42f, 0.36f, 0.4f}, K::Shade(leaves, 0.85f), 6);
  Blob(b, {-0.3f, 0.7f, -0.2f}, {0.4f, 0.34f, 0.38f}, K::Shade(leaves, 1.12f), 6);
}

void NatureModels::FlowerBed(MeshBuilder& b, const Color& bloom) {
  const float hx = 1.2f, hz = 0.7f, rim = 0.12f, height = 0.16f;
  const Color stone = K::Rgb(0xd8d0c0);
  b.SetColor(stone);
  K::Block(b, {0, 0, -hz + rim / 2}, {2 * hx, height, rim});
  K::Block(b, {0, 0, hz - rim / 2}, {2 * hx, height, rim});
  // The side rims are shorter by two rim widths (1.4 - 0.24 = 1.16), so they fit between the front
  // and back rims without overlapping at the corners.
  K::Block(b, {-hx + rim / 2, 0, 0}, {rim, height, 2 * hz - 2 * rim});
  K::Block(b, {hx - rim / 2, 0, 0}, {rim, height, 2 * hz - 2 * rim});
  b.SetColor(K::Rgb(0x6b4a32));
  // The soil lies at 0.13, 0.03 below the top of the rim.
  K::Patch(b, -hx + rim, -hz + rim, hx - rim, hz - rim, height - 0.03f);
  // Flowers in two rows, each a leafy tuft with a blossom on it.
  const Color leaf = K::Rgb(0x4f9d4a);
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 5; ++i) {
      const float x = -hx + 0.34f + 0.43f * static_cast<float>(i) + (row ? 0.2f : 0.0f);
      const float z = row ? 0.22f : -0.22f;
      // The second row is shifted by 0.2, so its fifth flower would stand at 1.06, past the limit
      // of 0.95, and is dropped. The rows hold five and four.
      if (x > hx - 0.25f) continue;
      Blob(b, {x, height + 0.05f, z}, {0.17f, 0.12f, 0.17f}, leaf, 5);
      // Every third flower along a row is paler. Adding `row` shifts the pattern: flowers 0 and 3
      // in the first row, 2 in the second.
      Blob(b, {x, height + 0.2f, z}, {0.12f, 0.08f, 0.12f}, (i + row) % 3 ? bloom : K::Mix(bloom, Color(1.0f), 0.55f),
           5);
    }
  }
}

void NatureModels::Planter(MeshBuilder& b, const Color& leaves) {
  const Color stone = K::Rgb(0xcfc6b4);
  b.SetColor(K::Shade(stone, 0.9f));
  K::Block(b, {0, 0, 0}, {1.2f, 0.12f, 1.2f});
  b.SetColor(stone);
  // Each block starts where the one below ends: 0.12, then 0.62, with the lip's top at 0.7.
  K::Block(b, {0, 0.12f, 0}, {1.05f, 0.5f, 1.05f});
  b.SetColor(K::Shade(stone, 1.08f));
  K::Block(b, {0, 0.62f, 0}, {1.15f, 0.08f, 1.15f});
  // The shrub's lowest point is 1.05 - 0.45 = 0.6, below the lip's top, so it looks rooted in the
  // tub.
  Blob(b, {0, 1.05f, 0}, {0.55f, 0.45f, 0.55f}, leaves);
  Blob(b, {0.1f, 1.42f, -0.05f}, {0.3f, 0.25f, 0.3f}, K::Shade(leaves, 1.12f), 6);
}
