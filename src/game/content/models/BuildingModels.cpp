/*
 * Draws a building into a MeshBuilder from a Plan, with the origin on the ground at the middle of
 * the footprint. Build asks StyleOf for a style and hands the plan to the matching function, or to
 * StreetFurniture for most landmarks. The larger shapes walk the four faces of the footprint and
 * lay windows and doors on them as thin panels at slightly different distances from the wall.
 * Variety comes from hashing positions together with the plan's seed, not from a running random
 * state, so adding a detail does not shift the choices made for others. The colour set on the
 * builder stays until the next SetColor, so each step sets its own before drawing.
 */
#include "game/content/models/BuildingModels.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "game/content/models/MapArtKit.h"
#include "game/content/models/StreetFurniture.h"

namespace {

using K = MapArtKit;
using Plan = BuildingModels::Plan;

const Color kWhite = MapArtKit::Rgb(0xf4f1ea);
const Color kGlass = MapArtKit::Rgb(0x8fb9d6);
const Color kRoof = MapArtKit::Rgb(0x8d8a86);
const Color kWood = MapArtKit::Rgb(0x7a5236);

// One side of the footprint: outward normal, half-depth to the face and width along it.
struct Face {
  Vector3 normal;
  Vector3 along;
  float offset;
  float width;
  // Turns face coordinates into a point: u along the wall from its middle, y above the ground, out
  // away from the wall. On the -z face of an 8 by 6 footprint, At(2, 1, 0.02) is (2, 1, -3.02).
  Vector3 At(float u, float y, float out) const { return normal * (offset + out) + along * u + Vector3(0, y, 0); }
};

// The z faces are as wide as size.x and lie size.y / 2 from the middle; the x faces swap the two.
// Opposite faces share the same `along`, so positive u is to the right on one and to the left on
// the other when seen from outside.
std::array<Face, 4> Faces(const Vector2& size) {
  return {Face{{0, 0, -1}, {1, 0, 0}, size.y / 2, size.x}, Face{{0, 0, 1}, {1, 0, 0}, size.y / 2, size.x},
          Face{{-1, 0, 0}, {0, 0, 1}, size.x / 2, size.y}, Face{{1, 0, 0}, {0, 0, 1}, size.x / 2, size.y}};
}

// For a unit front along an axis the dot product is 1 on one face and 0 or -1 on the others, so
// 0.5 picks a single face and leaves room for rounding.
bool IsFront(const Face& f, const Plan& s) { return glm::dot(f.normal, s.front) > 0.5f; }

// A triangle facing `normal`, whatever order its corners come in.
void Facing(MeshBuilder& b, Vector3 p, Vector3 q, Vector3 r, const Vector3& normal) {
  // A negative dot product means the corners wind the wrong way round, and swapping two of them
  // turns the triangle over.
  if (glm::dot(glm::cross(q - p, r - p), normal) < 0) std::swap(q, r);
  b.AddTriangle(p, q, r);
}

// Column centres of `count` windows spread over a face of width `width`, `margin` in from each end.
int Columns(float width, float spacing, float margin) {
  // The division is cut down to a whole number, so windows are never closer than `spacing` unless
  // the minimum of one applies. A width of 8 with spacing 2.1 and margin 0.7 gives 6.6 / 2.1 =
  // 3.14, so 3 columns.
  return std::max(1, static_cast<int>((width - 2 * margin) / spacing));
}
// Centre of column i, measured from the middle of the face. Width 8, margin 0.7 and 3 columns give
// -2.2, 0 and 2.2; a single column lands on 0 whatever the span.
float Column(int i, int n, float width, float margin) {
  const float span = width - 2 * margin;
  return -span / 2 + span * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
}

enum class Pane { Clean, Dirty, Broken, Boarded };

// Only a ruin gets anything but clean glass. The thresholds are cumulative: 0.1 is broken, 0.3 is
// boarded and 0.6 is dirty.
Pane PaneFor(const Plan& s, uint32_t h) {
  if (s.mood != BuildingModels::Mood::Ruined) return Pane::Clean;
  const float u = K::Unit(h);
  return u < 0.28f ? Pane::Broken : u < 0.48f ? Pane::Boarded : Pane::Dirty;
}

// u and y are the centre of the opening, w and h its size without the frame. The panels are
// stacked outwards, frame at 0.02, glass at 0.035 and boards at 0.05; at equal distances they
// would lie in one plane and flicker.
void Window(MeshBuilder& b, const Face& f, float u, float y, float w, float h, const Color& frame, Pane pane) {
  b.SetColor(frame);
  K::Panel(b, f.At(u, y, 0.02f), f.normal, w + 0.18f, h + 0.18f);
  switch (pane) {
    case Pane::Clean:
      b.SetColor(kGlass);
      // The main pane covers the opening from its bottom edge to 0.3 h above the centre, and the
      // lighter strip fills the remaining 0.2 h, so the two meet without overlapping.
      K::Panel(b, f.At(u, y - h * 0.1f, 0.035f), f.normal, w, h * 0.8f);
      b.SetColor(K::Mix(kGlass, kWhite, 0.55f));
      K::Panel(b, f.At(u, y + h * 0.4f, 0.035f), f.normal, w, h * 0.2f);
      break;
    case Pane::Dirty:
      b.SetColor(K::Rgb(0x55625f));
      K::Panel(b, f.At(u, y, 0.035f), f.normal, w, h);
      break;
    case Pane::Broken:
      b.SetColor(K::Rgb(0x161718));
      K::Panel(b, f.At(u, y, 0.035f), f.normal, w, h);
      b.SetColor(K::Rgb(0x2b2725));  // soot above the hole
      // The soot starts just below the frame's upper edge, so it sits in front of the frame at
      // 0.02 but behind the hole at 0.035.
      K::Panel(b, f.At(u, y + h / 2 + 0.25f, 0.025f), f.normal, w * 0.8f, 0.35f);
      break;
    case Pane::Boarded:
      b.SetColor(K::Rgb(0x201f1f));
      K::Panel(b, f.At(u, y, 0.035f), f.normal, w, h);
      b.SetColor(K::Rgb(0x8a6d4b));
      // The boards run past the frame on both sides and leave a dark gap between them, from -0.14
      // h to 0.14 h.
      for (float k : {-0.25f, 0.25f}) K::Panel(b, f.At(u, y + k * h, 0.05f), f.normal, w + 0.2f, h * 0.22f);
      break;
  }
}

void Door(MeshBuilder& b, const Face& f, float u, float w, float h, const Color& frame, const Color& accent,
          bool ruined) {
  b.SetColor(frame);
  // The frame is raised by half its extra height, so it starts at the ground and shows only at the
  // sides and above the door.
  K::Panel(b, f.At(u, h / 2 + 0.05f, 0.02f), f.normal, w + 0.24f, h + 0.1f);
  b.SetColor(ruined ? K::Rgb(0x1d1a18) : K::Rgb(0x5b3b28));
  K::Panel(b, f.At(u, h / 2, 0.04f), f.normal, w, h);
  if (!ruined) {
    b.SetColor(kGlass);
    K::Panel(b, f.At(u, h * 0.72f, 0.05f), f.normal, w * 0.6f, h * 0.25f);
    b.SetColor(K::Rgb(0xe8c35a));
    K::Panel(b, f.At(u + w * 0.32f, h * 0.48f, 0.055f), f.normal, 0.08f, 0.08f);
  }
  // A shallow canopy over the door.
  const Vector3 c = f.At(u, h + 0.22f, 0.11f);
  // The box is not turned with the face, so its width has to be put on z for the x faces and on x
  // for the z faces. Its 0.2 depth around a distance of 0.11 keeps it just clear of the wall.
  const Vector3 size = std::abs(f.normal.x) > 0.5f ? Vector3(0.2f, 0.1f, w + 0.5f) : Vector3(w + 0.5f, 0.1f, 0.2f);
  K::Box(b, accent, c, size);
}

// Low wall around the roof edge, built from short pieces so that a ruin can lose some of them.
// With `gaps` off the pieces join into an unbroken run of even height.
void Parapet(MeshBuilder& b, const Plan& s, float top, const Color& trim, bool gaps) {
  const float t = 0.25f, h = 0.4f, hx = s.size.x / 2, hz = s.size.y / 2;
  b.SetColor(trim);
  auto run = [&](const Vector3& a, const Vector3& d, float length, uint32_t salt) {
    // A side of 8 gives 3 pieces of about 2.67; a side shorter than 2.5 is still one piece.
    const int pieces = std::max(1, static_cast<int>(length / 2.5f));
    const float pl = length / static_cast<float>(pieces);
    for (int i = 0; i < pieces; ++i) {
      const float mid = -length / 2 + pl * (static_cast<float>(i) + 0.5f);
      // The salt differs for the four runs, so opposite sides do not lose the same pieces.
      if (gaps && K::Unit(K::Hash(mid, static_cast<float>(salt), s.seed)) < 0.3f) continue;
      const float ph = gaps ? h * (0.5f + K::Unit(K::Hash(mid, 1, s.seed + salt))) : h;
      const Vector3 size = std::abs(d.x) > 0.5f ? Vector3(pl, ph, t) : Vector3(t, ph, pl);
      K::Block(b, a + d * mid + Vector3(0, top, 0), size);
    }
  };
  run({0, 0, -hz + t / 2}, {1, 0, 0}, s.size.x, 1);
  run({0, 0, hz - t / 2}, {1, 0, 0}, s.size.x, 2);
  // These two runs are shortened by the thickness at both ends, because the first two already fill
  // the corners.
  run({-hx + t / 2, 0, 0}, {0, 0, 1}, s.size.y - 2 * t, 3);
  run({hx - t / 2, 0, 0}, {0, 0, 1}, s.size.y - 2 * t, 4);
}

void RoofClutter(MeshBuilder& b, const Plan& s, float top, bool tower) {
  const float hx = s.size.x / 2 - 1.0f, hz = s.size.y / 2 - 1.0f;
  // A footprint narrower than 3.6 on either side gets no clutter at all, not even the hut and
  // aerial of a tower.
  if (hx < 0.8f || hz < 0.8f) return;
  const bool ruined = s.mood == BuildingModels::Mood::Ruined;
  // One hash supplies both coordinates, x from the whole value and z from its upper half. On a
  // side of 8, hx is 3, and a unit value of 0.75 gives 0.5 * 3 * 0.8 = 1.2.
  auto spot = [&](uint32_t salt) {
    const uint32_t h = K::Hash(static_cast<float>(salt), 0, s.seed);
    return Vector3((K::Unit(h) * 2 - 1) * hx * 0.8f, top, (K::Unit(h >> 16) * 2 - 1) * hz * 0.8f);
  };
  const Color metal = ruined ? K::Rgb(0x5d5f60) : K::Rgb(0xc9ccd0);
  const int units = 1 + static_cast<int>(K::Hash(2, 2, s.seed) % 3);
  for (int i = 0; i < units; ++i) {
    const Vector3 p = spot(10 + static_cast<uint32_t>(i));
    b.SetColor(metal);
    K::Block(b, p, {0.9f, 0.6f, 0.7f});
    b.SetColor(K::Shade(metal, 0.6f));
    K::Block(b, p + Vector3(0, 0.6f, 0), {0.5f, 0.04f, 0.5f});
  }
  // The two lowest bits choose between hut, tank and neither, and the bits from the fifth up
  // decide on the aerial. A pick of 17 gives a tank (17 & 3 is 1) and no aerial (17 >> 4 is 1). A
  // tower skips the draw: it has both hut and aerial, and so never a tank.
  const uint32_t pick = K::Hash(3, 3, s.seed);
  if (tower || (pick & 3) == 0) {
    // Stair hut.
    const Vector3 p(-hx * 0.35f, top, hz * 0.3f);
    b.SetColor(K::Shade(s.color, 0.85f));
    // The hut shrinks with the roof: on a side of 4, hx is 1 and the hut is 1 wide instead of 2.2.
    K::Block(b, p, {std::min(2.2f, hx), 2.3f, std::min(2.0f, hz)});
    b.SetColor(kRoof);
    K::Block(b, p + Vector3(0, 2.3f, 0), {std::min(2.2f, hx) + 0.1f, 0.12f, std::min(2.0f, hz) + 0.1f});
  } else if ((pick & 3) == 1 && !ruined) {
    // Water tank on legs.
    const Vector3 p(hx * 0.4f, top, -hz * 0.3f);
    b.SetColor(K::Rgb(0x6d5a4a));
    for (float dx : {-0.45f, 0.45f})
      for (float dz : {-0.45f, 0.45f}) K::Block(b, p + Vector3(dx, 0, dz), {0.1f, 0.8f, 0.1f});
    b.Push();
    b.Translate(p + Vector3(0, 0.8f, 0));
    b.SetColor(K::Rgb(0x9b7b5e));
    b.AddCylinder(0.75f, 1.2f, 8);
    // Moves add up until Pop, so the lid sits 0.8 + 1.2 = 2 above the roof, on top of the tank.
    b.Translate({0, 1.2f, 0});
    b.SetColor(K::Rgb(0x6d5a4a));
    b.AddCone(0.8f, 0.0f, 0.45f, 8);
    b.Pop();
  }
  if ((pick >> 4) % 3 == 0 || tower) {
    const Vector3 p(hx * 0.7f, top, hz * 0.7f);
    b.SetColor(K::Rgb(0x4a4f57));
    b.Push();
    b.Translate(p);
    b.AddCylinder(0.05f, 2.6f, 4);
    b.Translate({0, 1.8f, 0});
    b.AddBox({0.8f, 0.05f, 0.05f});
    b.Pop();
  }
  if (ruined) {
    // Rubble where the roof gave way.
    b.SetColor(K::Rgb(0x4a4541));
    for (int i = 0; i < 3; ++i) K::Block(b, spot(30 + static_cast<uint32_t>(i)), {0.7f, 0.25f, 0.5f});
  }
}

// Flat-roofed building used for plain blocks, towers and the body of the clock tower. `tower`
// changes the upper floors from single windows to one glass band a floor and makes the hut and
// aerial certain.
void Block(MeshBuilder& b, const Plan& s, bool tower) {
  const bool ruined = s.mood == BuildingModels::Mood::Ruined;
  const float h = s.height;
  const Color body = s.color, trim = K::Mix(body, kWhite, ruined ? 0.12f : 0.4f);
  b.SetColor(body);
  K::Block(b, {0, 0, 0}, {s.size.x, h, s.size.y});
  // The floor height is fitted to the building: a height of 10 rounds to 3 floors of 3.33, and
  // anything low still counts as one floor.
  const int floors = std::max(1, static_cast<int>(std::round(h / 3.2f)));
  const float fh = h / static_cast<float>(floors);
  const Color base = K::Shade(body, ruined ? 0.6f : 0.78f);
  for (const Face& f : Faces(s.size)) {
    // A darker plinth, grime on a ruin.
    b.SetColor(base);
    K::Panel(b, f.At(0, ruined ? 0.6f : 0.25f, 0.01f), f.normal, f.width, ruined ? 1.2f : 0.5f);
    const bool front = IsFront(f, s);
    const float winH = std::min(1.45f, fh * 0.45f);
    if (tower) {
      for (int fl = 1; fl < floors; ++fl) {
        const float y = fh * static_cast<float>(fl) + fh * 0.5f;
        Window(b, f, 0, y, f.width - 1.2f, winH, trim, PaneFor(s, K::Hash(f.normal.x, y, s.seed)));
        // Window has changed the colour, so the body colour is set again for the strips that
        // divide the band.
        b.SetColor(body);
        const int mullions = Columns(f.width, 2.0f, 0.6f);
        // There is one strip more than there are sections, because both ends of the band get one.
        // A width of 8 gives 3 sections and strips at -3.4, -1.13, 1.13 and 3.4.
        for (int i = 0; i <= mullions; ++i) {
          const float u =
              -(f.width - 1.2f) / 2 + (f.width - 1.2f) * static_cast<float>(i) / static_cast<float>(mullions);
          // At 0.045 the strips lie over the glass but under the boards of a boarded window.
          K::Panel(b, f.At(u, y, 0.045f), f.normal, 0.16f, winH + 0.2f);
        }
      }
    } else {
      const int n = Columns(f.width, 2.1f, 0.7f);
      // Starts at 1 because the ground floor is drawn separately below.
      for (int fl = 1; fl < floors; ++fl) {
        const float y = fh * static_cast<float>(fl) + fh * 0.55f;
        for (int i = 0; i < n; ++i) {
          const float u = Column(i, n, f.width, 0.7f);
          // The normal is mixed into the hash so that windows at the same u and y on different
          // faces are drawn separately.
          Window(b, f, u, y, 1.0f, winH, trim, PaneFor(s, K::Hash(u + f.normal.x * 50, y + f.normal.z * 50, s.seed)));
        }
      }
    }
    // Ground floor: the door and shop windows at the front, plain windows elsewhere.
    const float gy = std::min(1.35f, fh * 0.5f);
    if (front) {
      const float doorH = std::min(2.2f, fh * 0.8f);
      Door(b, f, 0, 1.3f, doorH, trim, ruined ? K::Rgb(0x4a3a2e) : K::Shade(body, 0.7f), ruined);
      // Wall left on either side of a door space 2.6 wide. A face of 8 leaves 2.7, so a window 2.1
      // wide is centred 2.65 from the middle and covers 1.6 to 3.7. Faces of 5.8 or less get the
      // door alone.
      const float shop = (f.width - 2.6f) / 2;
      if (shop > 1.6f) {
        for (float side : {-1.0f, 1.0f}) {
          const float w = std::min(3.0f, shop - 0.6f);
          Window(b, f, side * (1.3f + shop / 2), gy, w, std::min(1.6f, fh * 0.5f), trim,
                 PaneFor(s, K::Hash(side, 7, s.seed)));
        }
      }
    } else if (floors > 0) {
      const int n = Columns(f.width, 2.6f, 0.9f);
      for (int i = 0; i < n; ++i) {
        const float u = Column(i, n, f.width, 0.9f);
        Window(b, f, u, gy, 1.0f, std::min(1.2f, fh * 0.4f), trim, PaneFor(s, K::Hash(u, f.normal.x + 3, s.seed)));
      }
    }
  }
  // Cornice, roof and parapet.
  b.SetColor(trim);
  K::Block(b, {0, h - 0.3f, 0}, {s.size.x + 0.1f, 0.3f, s.size.y + 0.1f});
  b.SetColor(ruined ? K::Rgb(0x4d4a47) : kRoof);
  // Lifted slightly so that the roof colour does not share a plane with the top of the body.
  K::Patch(b, -s.size.x / 2, -s.size.y / 2, s.size.x / 2, s.size.y / 2, h + 0.005f);
  Parapet(b, s, h, trim, ruined);
  RoofClutter(b, s, h, tower);
}

// Gabled house whose ridge reaches the plan's height, so the roof takes its rise from the walls.
// The walls and faces use the footprint as given; only the roof is built in turned axes.
void House(MeshBuilder& b, const Plan& s) {
  // Built with the ridge along x; a deep house turns its roof.
  const bool turn = s.size.y > s.size.x;
  const Vector2 size = turn ? Vector2(s.size.y, s.size.x) : s.size;
  const float h = s.height;
  // A house 6 high and 6 deep has a roof rise of 6 * 0.42 = 2.52 and walls of 3.48. The walls are
  // kept at 2.4 or more so that a door fits.
  const float wall = std::max(2.4f, h - std::clamp(size.y * 0.42f, 1.2f, 3.0f));
  const Color walls = K::Mix(K::Rgb(0xf3ead8), s.color, 0.1f), trim = K::Rgb(0xfaf8f2);
  const Color shutter = K::Shade(s.color, 0.8f);
  b.SetColor(walls);
  K::Block(b, {0, 0, 0}, {s.size.x, wall, s.size.y});
  b.SetColor(K::Shade(walls, 0.8f));
  for (const Face& f : Faces(s.size)) K::Panel(b, f.At(0, 0.2f, 0.01f), f.normal, f.width, 0.4f);
  const int rows = std::max(1, static_cast<int>(wall / 2.7f));
  for (const Face& f : Faces(s.size)) {
    const bool front = IsFront(f, s);
    const int n = Columns(f.width, 2.2f, 0.8f);
    for (int r = 0; r < rows; ++r) {
      const float storey = wall / static_cast<float>(rows);
      const float y = storey * (static_cast<float>(r) + (rows == 1 ? 0.55f : 0.5f));
      for (int i = 0; i < n; ++i) {
        const float u = Column(i, n, f.width, 0.8f);
        if (front && r == 0 && std::abs(u) < 1.1f) continue;  // the door goes there
        // The pane is fixed because StyleOf picks this style only for the Bright mood.
        Window(b, f, u, y, 0.9f, 0.95f, trim, Pane::Clean);
        b.SetColor(shutter);
        // The shutters cover 0.54 to 0.90 from the window's centre and so begin exactly where its
        // frame ends.
        for (float side : {-1.0f, 1.0f}) K::Panel(b, f.At(u + side * 0.72f, y, 0.03f), f.normal, 0.36f, 1.05f);
      }
    }
    if (front) {
      Door(b, f, 0, 1.1f, std::min(2.05f, wall - 0.3f), trim, s.color, false);
      K::Box(b, K::Rgb(0xb8b2a6), f.At(0, 0.06f, 0.11f),
             std::abs(f.normal.x) > 0.5f ? Vector3(0.22f, 0.12f, 1.6f) : Vector3(1.6f, 0.12f, 0.22f));
    }
  }
  // Gable roof: two slabs meeting at the ridge, the ends closed by the wall colour.
  b.Push();
  // From here to the last Pop, x follows the ridge and z the slope, whichever way the house lies;
  // `size` was swapped above to match.
  if (turn) b.Rotate({0, 90, 0});
  const float half = size.y / 2, rise = h - wall, t = 0.12f, over = 0.12f;
  // With a half depth of 3 and a rise of 2.52 the slope is about 40 degrees and 3.92 long; `over`
  // adds 0.12 for the eaves.
  const float angle = std::atan2(rise, half), width = std::hypot(half, rise) + over;
  b.SetColor(walls);
  for (float end : {-1.0f, 1.0f}) {
    const float x = end * size.x / 2;
    Facing(b, {x, wall, -half}, {x, wall, half}, {x, h, 0}, {end, 0, 0});
  }
  for (float side : {-1.0f, 1.0f}) {
    // `dir` runs from the ridge down the slope and `nrm` points straight out of it.
    const Vector3 dir(0, -std::sin(angle), side * std::cos(angle)), nrm(0, std::cos(angle), side * std::sin(angle));
    // Half the slab's length down from the ridge and half its thickness outwards, which puts its
    // underside on the top edges of the walls and gables.
    const Vector3 c = Vector3(0, h, 0) + dir * (width / 2) + nrm * (t / 2);
    b.SetColor(side < 0 ? s.color : K::Shade(s.color, 0.94f));
    b.Push();
    b.Translate(c);
    b.Rotate({side * glm::degrees(angle), 0, 0});
    b.AddBox({size.x + 0.3f, t, width});
    b.Pop();
  }
  // Covers the seam where the two slabs meet.
  K::Box(b, K::Shade(s.color, 0.7f), {0, h + 0.02f, 0}, {size.x + 0.34f, 0.14f, 0.22f});
  if (K::Hash(5, 5, s.seed) & 1) {
    // `cy` is the height of the slope at `cz`, where the chimney starts. With the 6 by 6 numbers
    // above, cz is 1.35 and cy 4.87, so the stack runs from 4.87 to 6.5, half a unit over the
    // ridge.
    const float cz = half * 0.45f, cy = wall + rise * (1 - 0.45f);
    K::Box(b, K::Rgb(0xa4574a), {size.x * 0.28f, (cy + h + 0.5f) / 2, cz}, {0.5f, h + 0.5f - cy, 0.5f});
    K::Box(b, K::Rgb(0x6e3b33), {size.x * 0.28f, h + 0.55f, cz}, {0.6f, 0.1f, 0.6f});
  }
  b.Pop();
}

// Stone rim around a sheet of water at 0.7 of the height. The side pieces are shortened by the
// rim's width so that they do not overlap the front and back ones in the corners.
void Pond(MeshBuilder& b, const Plan& s) {
  const float rim = 0.45f, hx = s.size.x / 2, hz = s.size.y / 2, h = s.height;
  const Color stone = K::Rgb(0xbcb5a6);
  b.SetColor(stone);
  K::Block(b, {0, 0, -hz + rim / 2}, {s.size.x, h, rim});
  K::Block(b, {0, 0, hz - rim / 2}, {s.size.x, h, rim});
  K::Block(b, {-hx + rim / 2, 0, 0}, {rim, h, s.size.y - 2 * rim});
  K::Block(b, {hx - rim / 2, 0, 0}, {rim, h, s.size.y - 2 * rim});
  b.SetColor(s.color);
  K::Patch(b, -hx + rim, -hz + rim, hx - rim, hz - rim, h * 0.7f);
  b.SetColor(K::Mix(s.color, kWhite, 0.35f));
  // The highlight lies 0.004 above the water and the pads 0.006, so the flat layers do not share a
  // plane.
  K::Patch(b, -hx * 0.5f, -hz * 0.2f, -hx * 0.1f, -hz * 0.1f, h * 0.7f + 0.004f);
  const Color pad = K::Rgb(0x5fae4e);
  for (int i = 0; i < 4; ++i) {
    const uint32_t r = K::Hash(static_cast<float>(i), 1, s.seed);
    b.SetColor(K::Shade(pad, 0.9f + 0.2f * K::Unit(r >> 3)));
    b.Push();
    // Pad centres keep 0.5 from the rim, which leaves 0.2 around a pad of radius 0.3. On a side of
    // 6 that allows 3 - 0.45 - 0.5 = 2.05 either way from the middle.
    b.Translate(
        {(K::Unit(r) * 2 - 1) * (hx - rim - 0.5f), h * 0.7f + 0.006f, (K::Unit(r >> 16) * 2 - 1) * (hz - rim - 0.5f)});
    b.AddDisc(0.3f, 7);
    b.Pop();
  }
}

void ClockTower(MeshBuilder& b, const Plan& s) {
  const float h = s.height, side = std::min(s.size.x, s.size.y);
  Plan body = s;
  // Drawn as a plain block even when it is tall enough for a tower, so its walls have single
  // windows.
  Block(b, body, false);
  for (const Face& f : Faces(s.size)) {
    b.Push();
    b.Translate(f.At(0, h - side * 0.45f, 0.08f));
    // The angle is 0 for the -z face and -90 degrees for the +x face, which turns one and the same
    // clock model to look out of each wall.
    b.Rotate({0, glm::degrees(std::atan2(-f.normal.x, -f.normal.z)), 0});
    StreetFurniture::ClockFace(b, side * 0.3f, s.landmarkColor);
    b.Pop();
  }
  // A pointed roof over the whole top.
  b.SetColor(K::Rgb(0x8c4a3c));
  b.Push();
  b.Translate({0, h, 0});
  b.Rotate({0, 45, 0});
  // The cone has four sides and is turned by 45 degrees to line its edges up with the walls. A
  // square's corner is 1.41 times its half side from the middle, so 1.38 ends the roof just inside
  // the corners.
  b.AddCone(std::min(s.size.x, s.size.y) / 2 * 1.38f, 0.0f, side * 0.9f, 4);
  b.Pop();
}

}  // namespace

// These names must match the branches in Build. A name added here without a branch of its own
// there would be drawn as a clock tower.
bool BuildingModels::CarriesLandmark(const std::string& type) {
  return type == "fountain" || type == "slide" || type == "wreck" || type == "awning" || type == "clock";
}

// The order of the tests matters: a landmark comes first, so a fountain lower than 1 does not
// become a pond. A bright 8 by 6 plan of height 9 is a house, the same plan in ruins is a block,
// and at height 12 either is a tower.
BuildingModels::Style BuildingModels::StyleOf(const Plan& s) {
  if (CarriesLandmark(s.landmark)) return Style::Landmark;
  if (s.height < 1.0f) return Style::Pond;
  if (s.mood == Mood::Bright && s.height < 10.5f && s.size.x * s.size.y <= 60.0f &&
      std::min(s.size.x, s.size.y) >= 2.5f)
    return Style::House;
  return s.height >= 11.0f ? Style::Tower : Style::Block;
}

void BuildingModels::Build(MeshBuilder& b, const Plan& s) {
  const Vector3 box(s.size.x, s.height, s.size.y);
  switch (StyleOf(s)) {
    case Style::Pond: Pond(b, s); break;
    case Style::House: House(b, s); break;
    case Style::Block: Block(b, s, false); break;
    case Style::Tower: Block(b, s, true); break;
    case Style::Landmark:
      if (s.landmark == "fountain") {
        StreetFurniture::Fountain(b, box, s.color, s.landmarkColor);
      } else if (s.landmark == "slide") {
        b.SetColor(K::Rgb(0xe9d7a6));
        // The ground patch lies just above height 0 so that it does not share a plane with the
        // ground under it.
        K::Patch(b, -box.x / 2, -box.z / 2, box.x / 2, box.z / 2, 0.01f);
        StreetFurniture::Slide(b, box, s.color, s.landmarkColor);
      } else if (s.landmark == "wreck") {
        StreetFurniture::Wreck(b, box, s.landmarkColor);
      } else if (s.landmark == "awning") {
        StreetFurniture::Stall(b, box, s.color, s.landmarkColor);
      } else {
        ClockTower(b, s);
      }
      break;
  }
}
