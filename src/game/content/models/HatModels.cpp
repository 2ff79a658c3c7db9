/*
 * Models hats from lathed profiles, cones, balls and flat outlines, with y up from the hat line
 * and +z to the front. Each builder adds its main parts first, without choosing a submesh, so it
 * relies on starting in submesh 0, then switches to 1 and 2 for trim. Those numbers follow the
 * order of the colours in the Defs table. Names and RegisterTemplates both read that table, so a
 * hat is added by writing a builder and giving it a row there.
 */
#include "game/content/models/HatModels.h"

#include <cmath>

#include "game/content/models/ModelKit.h"
#include "game/content/models/ModelShapes.h"

namespace {

using S = ModelShapes;
constexpr float kPi = 3.14159265f;

// A dome over the head top, from the hat line up.
void Dome(MeshBuilder& b, float radius, float height, float from = 0.0f) {
  // The profile is a quarter ellipse of (radius, height) points, from the rim at `from` to the top
  // at from + height.
  std::vector<Vector2> p;
  const int steps = 5;
  for (int i = 0; i <= steps; ++i) {
    float a = 0.5f * kPi * static_cast<float>(i) / steps;
    p.push_back({radius * std::cos(a), from + height * std::sin(a)});
  }
  // The cosine of a rounded half pi is not exactly zero, so the last point is put on the axis to
  // close the top.
  p.back().x = 0.0f;
  b.AddLathe(p, 14);
}

void Cap(MeshBuilder& b) {
  Dome(b, 0.7f, 0.46f, -0.02f);
  b.SetSubMesh(1);
  // The peak, to the front and dipping a little.
  std::vector<Vector2> peak;
  // Half an ellipse, moved forward by 0.25. Its back corners lie about 0.67 from the axis, inside
  // the 0.7 dome, which hides the straight edge.
  for (int i = 0; i <= 8; ++i) {
    float a = kPi * static_cast<float>(i) / 8.0f;
    peak.push_back({0.62f * std::cos(a), 0.25f + 0.7f * std::sin(a)});
  }
  b.Push();
  b.Translate({0, 0.02f, 0});
  b.Rotate({8, 0, 0});
  // Outline runs in (x, z): the peak reaches out along +z.
  std::vector<Vector2> o;
  for (Vector2 v : peak) o.push_back({v.x, v.y});
  b.AddPrism(o, 0.05f);
  b.Pop();
  S::BallAt(b, {0, 0.46f, 0}, 0.07f);
}

void Cowboy(MeshBuilder& b) {
  // The profile runs out under the brim, back over its top, up the crown and in to the axis. The
  // dip to 0.56 before the centre makes the crease.
  b.AddLathe({{0.62f, -0.02f},
              {1.12f, -0.01f},
              {1.24f, 0.1f},
              {1.16f, 0.06f},
              {0.62f, 0.05f},
              {0.6f, 0.5f},
              {0.48f, 0.62f},
              {0.22f, 0.56f},
              {0.0f, 0.6f}},
             14);
  b.SetSubMesh(1);
  // The band hugs the crown from just outside: at y = 0.2 the crown's radius is 0.613 and the
  // band's 0.615.
  b.AddLathe({{0.625f, 0.05f}, {0.615f, 0.2f}}, 14);
}

void Viking(MeshBuilder& b) {
  Dome(b, 0.76f, 0.52f, -0.12f);
  S::BoxAt(b, {0, 0.3f, 0}, {0.1f, 0.2f, 1.2f}, 0.03f, {0, 0, 0});
  b.SetSubMesh(1);
  for (float side : {-1.0f, 1.0f}) {
    S::ConeAt(b, {side * 0.62f, 0.08f, 0}, {0, 0, side * -60.0f}, 0.16f, 0.1f, 0.34f, 6);
    // The tip piece starts where the first ends: 0.34 along a 60 degree lean leads from (0.62,
    // 0.08) to about (0.91, 0.25). The radius of 0.1 matches there as well, so change both pieces
    // together.
    S::ConeAt(b, {side * 0.9f, 0.25f, 0}, {0, 0, side * -20.0f}, 0.1f, 0.0f, 0.42f, 6);
  }
  b.SetSubMesh(2);
  b.Push();
  b.Translate({0, -0.1f, 0});
  b.AddTorus(0.76f, 0.07f, 14, 5);
  b.Pop();
}

void Wizard(MeshBuilder& b) {
  b.AddLathe({{0.6f, -0.02f}, {1.0f, -0.02f}, {1.02f, 0.04f}, {0.6f, 0.06f}}, 14);
  b.AddLathe({{0.58f, 0.04f}, {0.34f, 0.7f}, {0.0f, 1.05f}}, 12);
  // The tip flops over to the back.
  S::ConeAt(b, {0, 0.98f, -0.04f}, {-45, 0, 0}, 0.14f, 0.0f, 0.42f, 8);
  b.SetSubMesh(1);
  b.AddLathe({{0.6f, 0.06f}, {0.53f, 0.22f}}, 14);
  std::vector<Vector2> star;
  for (int i = 0; i < 10; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / 10.0f;
    // Alternating radii over ten points make five tips, the first pointing straight up.
    float r = (i % 2 == 0) ? 0.16f : 0.07f;
    star.push_back({r * std::sin(a), r * std::cos(a)});
  }
  b.Push();
  b.Translate({0, 0.48f, 0.46f});
  // The tilt matches the slope of the cone, which narrows by 0.24 over a rise of 0.66, about 20
  // degrees. At this height the cone's radius is 0.42, so the star sits just in front of it.
  b.Rotate({-20, 0, 0});
  S::Flat(b, star, 0.04f);
  b.Pop();
}

void Pirate(MeshBuilder& b) {
  Dome(b, 0.68f, 0.4f, -0.02f);
  std::vector<Vector2> fan;
  for (int i = 0; i <= 10; ++i) {
    float a = kPi * static_cast<float>(i) / 10.0f;
    fan.push_back({0.95f * std::cos(a), 0.62f * std::sin(a)});
  }
  b.Push();
  b.Translate({0, 0.02f, 0.18f});
  b.Rotate({-12, 0, 0});
  S::Flat(b, fan, 0.12f);
  b.Pop();
  b.SetSubMesh(1);
  b.Push();
  b.Translate({0, -0.01f, 0.13f});
  b.Rotate({-12, 0, 0});
  // The same fan, slightly larger and set 0.05 further back, shows as a trim around the front one.
  b.Scale({1.07f, 1.1f, 1.0f});
  S::Flat(b, fan, 0.1f);
  b.Pop();
  b.SetSubMesh(2);
  b.Push();
  b.Translate({0, 0.3f, 0.26f});
  b.Rotate({-12, 0, 0});
  S::BallAt(b, {0, 0.02f, 0}, 0.1f, {1.0f, 1.0f, 0.5f});
  S::BoxAt(b, {0, -0.1f, 0}, {0.32f, 0.05f, 0.03f}, 0.0f, {0, 0, 30});
  S::BoxAt(b, {0, -0.1f, 0}, {0.32f, 0.05f, 0.03f}, 0.0f, {0, 0, -30});
  b.Pop();
}

void Party(MeshBuilder& b) {
  b.Push();
  b.Translate({0, 0.18f, 0});
  b.Rotate({0, 0, 8});
  b.AddCone(0.46f, 0.0f, 0.95f, 12);
  b.SetSubMesh(2);
  // Two stripes as thin shells just outside the cone.
  for (float y : {0.22f, 0.52f}) {
    // Cone radius at the stripe's lower and upper edge, plus 0.01 to stay outside: for y = 0.22
    // these are 0.363 and 0.315. The 0.46 and 0.95 must follow the cone above.
    float r0 = 0.46f * (1.0f - y / 0.95f) + 0.01f, r1 = 0.46f * (1.0f - (y + 0.1f) / 0.95f) + 0.01f;
    b.AddLathe({{r0, y}, {r1, y + 0.1f}}, 12);
  }
  b.SetSubMesh(1);
  S::BallAt(b, {0, 0.95f, 0}, 0.12f);
  b.Pop();
}

void Crown(MeshBuilder& b, float radius, int points, float height) {
  // The last point repeats the first, closing the profile into a solid ring that flares outward.
  b.AddLathe({{radius - 0.04f, 0.0f},
              {radius + 0.02f, 0.0f},
              {radius + 0.08f, height},
              {radius + 0.02f, height},
              {radius - 0.04f, 0.0f}},
             16);
  for (int i = 0; i < points; ++i) {
    float a = 360.0f * static_cast<float>(i) / points;
    b.Push();
    // Turning before translating carries each point out along its own direction. In the other
    // order they would all stay at the front, merely spun in place.
    b.Rotate({0, a, 0});
    b.Translate({0, height - 0.02f, radius + 0.05f});
    b.AddCone(0.12f, 0.0f, 0.26f, 4);
    b.Pop();
  }
}

void HatCrown(MeshBuilder& b) {
  Crown(b, 0.64f, 6, 0.28f);
  b.SetSubMesh(1);
  S::BallAt(b, {0, 0.15f, 0.72f}, 0.08f, {1.0f, 1.0f, 0.6f});
  b.SetSubMesh(2);
  for (float a : {-50.0f, 50.0f}) {
    b.Push();
    b.Rotate({0, a, 0});
    S::BallAt(b, {0, 0.15f, 0.71f}, 0.06f, {1.0f, 1.0f, 0.6f});
    b.Pop();
  }
}

// Boss hats (worn at scale 1.3 and 1.25, 0.3 above the head's centre).
void BossCrown(MeshBuilder& b) {
  Crown(b, 0.56f, 8, 0.34f);
  for (int i = 0; i < 8; ++i) {
    b.Push();
    b.Rotate({0, 360.0f * static_cast<float>(i) / 8.0f, 0});
    // One ball on each point of the ring: same eight angles, same radius 0.56 + 0.05, and a height
    // just above the cone tips at 0.32 + 0.26 = 0.58. New Crown arguments mean new numbers here.
    S::BallAt(b, {0, 0.62f, 0.61f}, 0.05f);
    b.Pop();
  }
  S::BoxAt(b, {0, 0.86f, 0}, {0.07f, 0.28f, 0.07f});
  S::BoxAt(b, {0, 0.9f, 0}, {0.2f, 0.07f, 0.07f});
  b.SetSubMesh(1);
  // Velvet cap inside the ring.
  Dome(b, 0.55f, 0.62f, 0.02f);
  b.SetSubMesh(2);
  for (int i = 0; i < 4; ++i) {
    b.Push();
    b.Rotate({0, 90.0f * static_cast<float>(i), 0});
    S::BallAt(b, {0, 0.17f, 0.62f}, 0.08f, {1.0f, 1.0f, 0.5f});
    b.Pop();
  }
}

void BossHorns(MeshBuilder& b) {
  Dome(b, 0.64f, 0.5f, -0.1f);
  b.Push();
  b.Translate({0, -0.1f, 0});
  b.AddTorus(0.64f, 0.06f, 14, 5);
  b.Pop();
  b.SetSubMesh(1);
  for (float side : {-1.0f, 1.0f}) {
    // Out, then up, then forward to a point: three tapering pieces.
    S::ConeAt(b, {side * 0.5f, 0.12f, 0}, {0, 0, side * -75.0f}, 0.17f, 0.13f, 0.34f, 6);
    // Each piece starts near the end of the one before and takes over its end radius, 0.13 and
    // then 0.08, so the horn looks unbroken.
    S::ConeAt(b, {side * 0.8f, 0.22f, 0}, {10, 0, side * -30.0f}, 0.13f, 0.08f, 0.34f, 6);
    S::ConeAt(b, {side * 0.95f, 0.5f, 0.05f}, {35, 0, side * 10.0f}, 0.08f, 0.0f, 0.32f, 6);
  }
  b.SetSubMesh(2);
  for (int i = -2; i <= 2; ++i) {
    b.Push();
    // Turning about the hat's origin fans the five spikes from -44 to 44 degrees, front to back.
    // Their bases at 0.38 are sunk into the dome, whose top is at 0.4.
    b.Rotate({static_cast<float>(i) * 22.0f, 0, 0});
    S::ConeAt(b, {0, 0.38f, 0}, {0, 0, 0}, 0.07f, 0.0f, 0.2f, 4);
    b.Pop();
  }
}

using HatDef = ModelKit::ColouredDef;

// Each row needs a colour for every submesh its builder uses: Cap stops at 1 and has two, Viking
// goes up to 2 and has three. The table is built on the first call and lives until the program
// ends.
const std::vector<HatDef>& Defs() {
  static const std::vector<HatDef> defs = {
      {"hat_cap", {0xE53935, 0x1E3A8A}, Cap},
      {"hat_cowboy", {0xA0673D, 0x4E342E}, Cowboy},
      {"hat_viking", {0xB0BEC5, 0xFFF3D6, 0x8D6E63}, Viking},
      {"hat_wizard", {0x5E35B1, 0xFFC107}, Wizard},
      {"hat_pirate", {0x263238, 0xFFC107, 0xFAFAFA}, Pirate},
      {"hat_party", {0xEC407A, 0xFFEB3B, 0x29B6F6}, Party},
      {"hat_crown", {0xFFC107, 0xE53935, 0x1E88E5}, HatCrown},
      {"hat_boss_crown", {0xFFB300, 0xB71C1C, 0x00B0FF}, BossCrown},
      {"hat_boss_horns", {0x3E2723, 0xF3E5C8, 0xD32F2F}, BossHorns},
  };
  return defs;
}

}  // namespace

// The list is made once, so the returned reference stays valid and later calls cost nothing.
const std::vector<std::string>& HatModels::Names() {
  static const std::vector<std::string> names = ModelKit::Names(Defs());
  return names;
}

void HatModels::RegisterTemplates() { ModelKit::RegisterColoured(Defs(), 0.3f); }
