/*
 * Turns a fence, gate or passage description into boxes, flat panels and cones added to the
 * caller's MeshBuilder. StyleOf picks a style from name and height, and Wall takes that style,
 * turns the long side of the box onto x and hands over to one helper. The helpers can therefore
 * take x as length, y as up and z as thickness. Colour set on the builder stays in force until the
 * next change, so it is set before the shapes that need it.
 */
#include "game/content/models/FenceModels.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "game/content/models/MapArtKit.h"
#include "game/content/models/StreetModels.h"

namespace {
using K = MapArtKit;
const Color kIron = MapArtKit::Rgb(0x3b4149);

// Evenly spaced spots along [-length/2, length/2], ends included.
template <class F>
void Along(float length, float spacing, F f) {
  // The spacing is only a target, rounded so that both ends get a spot: length 5.7 at 2.5 gives n
  // = 2 and three spots 2.85 apart. The minimum of 1 prevents a division by zero on short lengths.
  const int n = std::max(1, static_cast<int>(std::round(length / spacing)));
  for (int i = 0; i <= n; ++i) f(-length / 2 + length * static_cast<float>(i) / static_cast<float>(n), i);
}

void Pickets(MeshBuilder& b, float length, float height, const Color& c) {
  const float ends = 0.08f;
  for (float y : {height * 0.33f, height * 0.72f})
    K::Box(b, K::Shade(c, 0.9f), {0, y, 0.03f}, {length - 2 * ends, 0.07f, 0.05f});
  Along(length - 2 * ends, 2.5f, [&](float x, int) {
    K::Box(b, K::Shade(c, 0.95f), {x, height / 2, 0}, {0.12f, height, 0.12f});
  });
  Along(length - 0.4f, 0.26f, [&](float x, int) {
    // The body stops 0.12 below the full height, which leaves room for the 0.12 tip.
    K::Box(b, c, {x, (height - 0.12f) / 2, -0.03f}, {0.1f, height - 0.12f, 0.04f});
    b.Push();
    b.Translate({x, height - 0.12f, -0.03f});
    b.Rotate({0, 45, 0});
    b.AddCone(0.07f, 0.0f, 0.12f, 4);
    b.Pop();
  });
}

void Rails(MeshBuilder& b, float length, float thick, float height, const Color& c, bool ruined) {
  const float plinth = 0.35f, depth = std::min(thick, 0.55f);
  K::Box(b, K::Shade(c, 0.72f), {0, plinth / 2, 0}, {length, plinth, depth});
  K::Box(b, K::Shade(c, 0.85f), {0, plinth + 0.02f, 0}, {length, 0.04f, depth + 0.04f});
  const Color iron = ruined ? K::Rgb(0x4a3c33) : kIron;
  for (float y : {plinth + 0.3f, height - 0.12f}) K::Box(b, iron, {0, y, 0}, {length, 0.06f, 0.06f});
  Along(length - 0.3f, 2.5f, [&](float x, int) {
    K::Box(b, c, {x, height / 2, 0}, {0.26f, height, 0.26f});
    K::Box(b, K::Mix(c, Color(1.0f), 0.3f), {x, height + 0.03f, 0}, {0.32f, 0.06f, 0.32f});
  });
  Along(length - 0.3f, 0.3f, [&](float x, int i) {
    if (ruined && K::Unit(K::Hash(x, length, 41)) < 0.2f) return;
    if (i % 8 == 0) return;  // a post stands there
    // Bars run from the plinth top into the upper rail. At height 1.5 they span 0.35 to 1.4, and
    // that rail spans 1.35 to 1.41.
    K::Box(b, iron, {x, (plinth + height - 0.1f) / 2, 0}, {0.04f, height - 0.1f - plinth, 0.04f});
  });
}

void Brick(MeshBuilder& b, float length, float thick, float height, const Color& c, bool ruined) {
  // Thickness counts only up to 0.6, so the body is at most 0.51 deep. Coping and pillars add to
  // this depth and so stand out from the faces.
  const float depth = std::min(thick, 0.6f) * 0.85f, cap = 0.15f;
  K::Box(b, c, {0, (height - cap) / 2, 0}, {length, height - cap, depth});
  const Color coping = K::Mix(c, Color(1.0f), ruined ? 0.1f : 0.35f);
  K::Box(b, coping, {0, height - cap / 2, 0}, {length, cap, depth + 0.1f});
  // Brick courses and a darker foot on both faces.
  for (float side : {-1.0f, 1.0f}) {
    const Vector3 n(0, 0, side);
    b.SetColor(K::Shade(c, 0.75f));
    // Panels float 0.01 off the brick and stains 0.02, because surfaces in one plane would
    // flicker.
    K::Panel(b, {0, 0.2f, side * (depth / 2 + 0.01f)}, n, length, 0.4f);
    b.SetColor(K::Shade(c, 0.9f));
    for (float y = 0.6f; y < height - cap - 0.1f; y += 0.45f)
      K::Panel(b, {0, y, side * (depth / 2 + 0.01f)}, n, length, 0.05f);
    if (ruined) {
      // Candidate spots keep 2 away from both ends, so a wall of length 4 or less gets no stains.
      // Length 12 tries x = -4 and 1 on each face, and the hash decides which stay.
      for (float x = -length / 2 + 2; x < length / 2 - 2; x += 5.0f) {
        const uint32_t h = K::Hash(x, side, 43);
        if (K::Unit(h) > 0.45f) continue;
        const Color stain = K::Unit(h >> 8) < 0.5f ? K::Rgb(0x2e2a27) : K::Mix(c, K::Rgb(0x6f8a5a), 0.5f);
        b.SetColor(stain);
        K::Panel(b, {x, 0.5f + K::Unit(h >> 16) * 0.6f, side * (depth / 2 + 0.02f)}, n, 1.2f + 1.5f * K::Unit(h >> 4),
                 0.6f);
      }
    }
  }
  // Pillars and their caps rise above the nominal height, up to height + 0.23.
  Along(length - 0.6f, 4.0f, [&](float x, int) {
    K::Box(b, K::Shade(c, 0.88f), {x, (height + 0.15f) / 2, 0}, {0.6f, height + 0.15f, depth + 0.16f});
    K::Box(b, coping, {x, height + 0.19f, 0}, {0.7f, 0.08f, depth + 0.24f});
  });
}

void Barricade(MeshBuilder& b, float length, float thick, float height, const Color& c) {
  const Color sand = K::Rgb(0xa39271);
  // At least two bags, so that the upper row, which has one fewer, is never empty. Length 4 gives
  // 5 bags 0.8 wide, with 4 above them shifted by half a bag to cover the joints.
  const int bags = std::max(2, static_cast<int>(length / 0.75f));
  const float bw = length / static_cast<float>(bags);
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < bags - row; ++i) {
      const float x = -length / 2 + bw * (static_cast<float>(i) + 0.5f + 0.5f * static_cast<float>(row));
      b.SetColor(K::Shade(sand, 0.9f + 0.15f * K::Unit(K::Hash(x, static_cast<float>(row), 47))));
      b.Push();
      b.Translate({x, 0.16f + 0.3f * static_cast<float>(row), -thick * 0.15f});
      b.AddBeveledBox({bw - 0.04f, 0.3f, std::min(0.5f, thick * 0.55f)}, 0.07f);
      b.Pop();
    }
  }
  // Planks leaning on the bags, crossed.
  for (int i = 0; i < 4; ++i) {
    const float x = -length / 2 + length * (static_cast<float>(i) + 0.5f) / 4;
    b.SetColor(K::Shade(c, i % 2 ? 0.85f : 1.05f));
    b.Push();
    b.Translate({x, height / 2, thick * 0.22f});
    b.Rotate({0, 0, i % 2 ? 24.0f : -24.0f});
    // Dividing by the cosine makes up for the lean, so the tilted plank still reaches about the
    // full height: at height 1.2 it is 1.21 long. Rotate takes degrees here, while std::cos needs
    // radians.
    b.AddBox({0.25f, height / std::cos(glm::radians(24.0f)) - 0.1f, 0.06f});
    b.Pop();
  }
  K::Box(b, K::Shade(c, 0.9f), {0, height - 0.2f, thick * 0.25f}, {length - 0.2f, 0.18f, 0.07f});
}

void Barrier(MeshBuilder& b, float length, float thick, float height, const Color& c) {
  const float depth = std::min(thick, 0.5f) * 0.6f;
  Along(length - 0.45f, 0.46f, [&](float x, int i) {
    // Every third board repeats the same length, 0, 0.1 or 0.2 shorter. The centre stays put, so
    // half of the cut comes off each end.
    K::Box(b, K::Shade(c, i % 2 ? 0.92f : 1.04f), {x, (height - 0.05f) / 2, 0},
           {0.44f, height - 0.05f - 0.1f * static_cast<float>(i % 3), depth});
  });
  const Vector3 n(0, 0, -1);
  // Only the -z side is dressed. From here the layers step outward: board front at 0.04, stripes
  // at 0.045, disc at 0.05 and the white bar at 0.06.
  const float face = -depth / 2 - 0.05f;
  for (float y : {0.45f, height - 0.55f}) K::Box(b, K::Shade(c, 0.75f), {0, y, face}, {length - 0.3f, 0.22f, 0.08f});
  // Warning stripes on the top board and a no-entry sign in the middle.
  const int stripes = static_cast<int>(length / 0.6f);
  // Length 4 gives 6 stripes of about 0.57 across the middle 3.4. Below 0.6 the count is zero and
  // the loop, with its division, is skipped.
  for (int i = 0; i < stripes; ++i) {
    b.SetColor(i % 2 ? MapArtKit::Rgb(0xf5f2ea) : MapArtKit::Rgb(0xd9412f));
    const float x = -length / 2 + 0.3f + (length - 0.6f) * (static_cast<float>(i) + 0.5f) / static_cast<float>(stripes);
    K::Panel(b, {x, height - 0.55f, face - 0.045f}, n, (length - 0.6f) / static_cast<float>(stripes), 0.2f);
  }
  b.SetColor(MapArtKit::Rgb(0xd9412f));
  b.Push();
  b.Translate({0, 1.05f, face - 0.05f});
  b.Rotate({-90, 0, 0});
  b.AddDisc(0.42f, 16);
  b.Pop();
  b.SetColor(MapArtKit::Rgb(0xf5f2ea));
  K::Panel(b, {0, 1.05f, face - 0.06f}, n, 0.55f, 0.14f);
}
}  // namespace

FenceModels::Style FenceModels::StyleOf(const std::string& name, float height) {
  // The name wins over the height. This tests for a prefix, so any ending after "barricade"
  // matches too. On the limits, 1.1 already gives Rails and 1.8 gives Brick.
  if (name.rfind("barricade", 0) == 0) return Style::Barricade;
  if (name == "obj_Wall_0") return Style::Barrier;
  if (height < 1.1f) return Style::Pickets;
  return height < 1.8f ? Style::Rails : Style::Brick;
}

void FenceModels::Wall(MeshBuilder& b, Style style, const Vector2& size, float height, const Color& color,
                       bool ruined) {
  // A square box is not turned. The Push and Pop around the switch keep the turn from leaking into
  // whatever the caller builds next.
  const bool turn = size.y > size.x;
  const float length = turn ? size.y : size.x, thick = turn ? size.x : size.y;
  b.Push();
  if (turn) b.Rotate({0, 90, 0});
  switch (style) {
    case Style::Pickets: Pickets(b, length, height, color); break;
    case Style::Rails: Rails(b, length, thick, height, color, ruined); break;
    case Style::Brick: Brick(b, length, thick, height, color, ruined); break;
    case Style::Barricade: Barricade(b, length, thick, height, color); break;
    case Style::Barrier: Barrier(b, length, thick, height, color); break;
  }
  b.Pop();
}

void FenceModels::Gate(MeshBuilder& b, float width, const Color& color) {
  // Pillar centres sit 0.4 inside the width. A gate 6 wide has them at ±2.6, leaving 4.7 clear
  // between the 0.5 thick shafts.
  const float x = width / 2 - 0.4f, top = 3.3f;
  const Color stone = K::Rgb(0xf1ece2);
  for (float s : {-1.0f, 1.0f}) {
    K::Box(b, stone, {s * x, top / 2, 0}, {0.5f, top, 0.5f});
    K::Box(b, K::Shade(color, 0.8f), {s * x, 0.2f, 0}, {0.6f, 0.4f, 0.6f});
    b.SetColor(color);
    b.Push();
    b.Translate({s * x, top + 0.5f, 0});
    b.AddCone(0.3f, 0.0f, 0.5f, 4);
    b.Pop();
  }
  K::Box(b, color, {0, top + 0.25f, 0}, {width - 0.4f, 0.5f, 0.4f});
  K::Box(b, K::Mix(color, Color(1.0f), 0.5f), {0, top - 0.35f, 0}, {width * 0.45f, 0.7f, 0.08f});
  b.SetColor(color);
  for (int i = 0; i < 8; ++i) {
    const float u = -width * 0.2f + width * 0.4f * static_cast<float>(i) / 7.0f;
    K::Panel(b, {u, top - 0.35f, -0.06f}, {0, 0, -1}, 0.18f, 0.18f);
  }
  b.SetColor(color);
  K::Patch(b, -x, -0.25f, x, 0.25f, StreetModels::kMarkY);
}

void FenceModels::Arrows(MeshBuilder& b, const Vector2& size, const Color& paint) {
  b.SetColor(paint);
  // One arrow every 6 units: a passage 20 long gets them at z = -7, -1 and 5, and one of 5 or less
  // gets none.
  for (float z = -size.y / 2 + 3.0f; z < size.y / 2 - 2.0f; z += 6.0f) {
    for (float s : {-1.0f, 1.0f}) {
      b.Push();
      // Two strips turned opposite ways form the arrowhead. Half a strip reaches 0.8 * cos 45 =
      // 0.57 sideways, just past the 0.55 offset, so they meet in the middle. The extra 0.002
      // lifts them over paint lying at kMarkY, such as the gate's line.
      b.Translate({s * 0.55f, StreetModels::kMarkY + 0.002f, z + 0.25f});
      b.Rotate({0, s * 45.0f, 0});
      K::Patch(b, -0.8f, -0.17f, 0.8f, 0.17f, 0);
      b.Pop();
    }
  }
}
