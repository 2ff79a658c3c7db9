/*
 * Shapes the hand weapons from flat outlines, bars, boxes and balls, and registers them as
 * coloured templates. One table ties each template name to its colours and its build function, and
 * both public methods read that table. A build function starts in sub-mesh 0 and switches with
 * SetSubMesh as it goes; the sub-mesh number is the colour slot, so the order of the calls decides
 * what colour a part gets.
 */
#include "game/content/models/WeaponModels.h"

#include <cmath>

#include "game/content/models/ModelKit.h"
#include "game/content/models/ModelShapes.h"

namespace {

using S = ModelShapes;

void Flat(MeshBuilder& b, const std::vector<Vector2>& o, float t) { S::Flat(b, o, t); }
void Bar(MeshBuilder& b, float r, float y0, float y1) { S::Bar(b, r, y0, y1); }
void BoxAt(MeshBuilder& b, const Vector3& at, const Vector3& size, float bevel = 0.0f, const Vector3& euler = {}) {
  S::BoxAt(b, at, size, bevel, euler);
}
void BallAt(MeshBuilder& b, const Vector3& at, float r) { S::BallAt(b, at, r); }

// An axe blade to +x whose inner edge runs up the handle from y0 to y1.
std::vector<Vector2> AxeBlade(float y0, float y1, float reach) {
  // Heights scale with the inner edge, so the tips flare past it. For 0.78 to 1.06 with reach
  // 0.56, h is 0.28, the tips sit at y = 0.682 and 1.172, and the cutting edge bulges to x = 0.605
  // between them.
  float h = y1 - y0;
  return {{0.0f, y0 + 0.02f * h},
          {reach * 0.5f, y0 - 0.05f * h},
          {reach, y0 - 0.35f * h},
          {reach * 1.08f, y0 + 0.45f * h},
          {reach, y1 + 0.4f * h},
          {reach * 0.5f, y1 + 0.05f * h},
          {0.0f, y1}};
}

std::vector<Vector2> Mirror(const std::vector<Vector2>& o) { return S::Mirror(o); }

void Knife(MeshBuilder& b) {
  // The blade starts at 0.26, inside the guard, which spans 0.205 to 0.275, so no gap shows at the
  // joint.
  Flat(b, {{-0.11f, 0.26f}, {0.12f, 0.26f}, {0.12f, 0.86f}, {0.0f, 1.16f}, {-0.11f, 0.96f}}, 0.06f);
  b.SetSubMesh(1);
  BoxAt(b, {0, -0.04f, 0}, {0.16f, 0.5f, 0.14f}, 0.05f);
  BoxAt(b, {0, 0.24f, 0}, {0.36f, 0.07f, 0.16f}, 0.02f);
  BallAt(b, {0, -0.32f, 0}, 0.09f);
}

void Axe(MeshBuilder& b) {
  Flat(b, AxeBlade(0.78f, 1.06f, 0.56f), 0.09f);
  BoxAt(b, {-0.1f, 0.92f, 0}, {0.14f, 0.26f, 0.14f}, 0.04f);
  b.SetSubMesh(1);
  Bar(b, 0.07f, -0.42f, 1.1f);
  b.SetSubMesh(2);
  Bar(b, 0.085f, -0.3f, -0.02f);
  BallAt(b, {0, 1.12f, 0}, 0.09f);
}

void Hammer(MeshBuilder& b) {
  BoxAt(b, {0, 1.02f, 0}, {0.72f, 0.4f, 0.4f}, 0.08f);
  b.SetSubMesh(1);
  Bar(b, 0.075f, -0.42f, 0.86f);
  b.SetSubMesh(2);
  // The bands are 0.04 larger than the head in height and depth, so their faces stand proud of it
  // instead of lying in the same plane.
  for (float x : {-0.22f, 0.22f}) BoxAt(b, {x, 1.02f, 0}, {0.07f, 0.44f, 0.44f});
  Bar(b, 0.09f, -0.3f, -0.04f);
}

void Boomerang(MeshBuilder& b) {
  // Held by the elbow: one arm up, the other opening out to +x, so that in
  // the right hand neither reaches into the body.
  for (float angle : {-8.0f, -84.0f}) {
    b.Push();
    b.Rotate({0, 0, angle});
    BoxAt(b, {0, 0.52f, 0}, {0.26f, 1.18f, 0.1f}, 0.04f);
    b.SetSubMesh(1);
    BoxAt(b, {0, 1.04f, 0}, {0.29f, 0.22f, 0.12f}, 0.04f);
    // Back to slot 0, or the second arm and the elbow ball would take the colour of the tips.
    b.SetSubMesh(0);
    b.Pop();
  }
  BallAt(b, {0, 0, 0}, 0.13f);
}

void Shuriken(MeshBuilder& b) {
  std::vector<Vector2> star;
  for (int i = 0; i < 8; ++i) {
    float a = 3.14159265f * 2.0f * static_cast<float>(i) / 8.0f;
    // Even points are tips and odd ones notches, giving four blades around a centre at y = 0.3.
    float r = (i % 2 == 0) ? 0.62f : 0.19f;
    // A slight twist on the points reads as a spinning star.
    float twist = (i % 2 == 0) ? 0.12f : 0.0f;
    star.push_back({r * std::sin(a + twist), 0.3f + r * std::cos(a + twist)});
  }
  Flat(b, star, 0.07f);
  b.SetSubMesh(1);
  b.Push();
  // Starting half the hub's 0.14 length behind the middle lets it show on both faces of the 0.07
  // thick star.
  b.Translate({0, 0.3f, -0.07f});
  b.Rotate({90, 0, 0});
  b.AddCylinder(0.16f, 0.14f, 8);
  b.Pop();
}

void Spear(MeshBuilder& b) {
  b.Push();
  b.Translate({0, 1.1f, 0});
  b.AddCone(0.15f, 0.0f, 0.45f, 4);
  // The turn points a second, shorter cone downwards from the same base, making a diamond head
  // from 1.55 down to 1.0, where the shaft ends.
  b.Rotate({180, 0, 0});
  b.AddCone(0.15f, 0.0f, 0.1f, 4);
  b.Pop();
  b.SetSubMesh(1);
  Bar(b, 0.06f, -0.56f, 1.0f);
  b.SetSubMesh(2);
  Bar(b, 0.08f, 0.92f, 1.02f);
  Bar(b, 0.075f, -0.62f, -0.5f);
  BoxAt(b, {0, 0.84f, 0}, {0.05f, 0.18f, 0.05f}, 0.0f, {0, 0, 20});
}

void Sword(MeshBuilder& b) {
  Flat(b, {{-0.1f, 0.25f}, {0.1f, 0.25f}, {0.1f, 1.24f}, {0.0f, 1.45f}, {-0.1f, 1.24f}}, 0.06f);
  b.SetSubMesh(1);
  BoxAt(b, {0, 0.21f, 0}, {0.52f, 0.09f, 0.15f}, 0.03f);
  BallAt(b, {0, -0.29f, 0}, 0.09f);
  b.SetSubMesh(2);
  Bar(b, 0.065f, -0.24f, 0.18f);
}

void Scythe(MeshBuilder& b) {
  std::vector<Vector2> blade;
  const int steps = 8;
  for (int i = 0; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps;
    blade.push_back({0.95f * t, 1.3f + 0.14f * std::sin(3.14159265f * t) - 0.5f * t * t});
  }
  // The lower edge retraces the curve from tip to root, so the outline closes without crossing
  // itself. The blade is 0.25 deep at the root, 0.13 halfway and 0.01 at the tip, which never
  // shrinks to nothing.
  for (int i = steps; i >= 0; --i) {
    float t = static_cast<float>(i) / steps;
    float w = 0.24f * (1.0f - t) + 0.01f;
    blade.push_back({0.95f * t - 0.02f, 1.3f + 0.14f * std::sin(3.14159265f * t) - 0.5f * t * t - w});
  }
  Flat(b, blade, 0.06f);
  b.SetSubMesh(1);
  Bar(b, 0.06f, -0.5f, 1.3f);
  b.SetSubMesh(2);
  Bar(b, 0.08f, 1.02f, 1.14f);
  BallAt(b, {0, -0.54f, 0}, 0.08f);
}

void Trident(MeshBuilder& b) {
  BoxAt(b, {0, 1.08f, 0}, {0.56f, 0.09f, 0.1f}, 0.03f);
  for (float x : {-0.24f, 0.0f, 0.24f}) {
    // The exact comparison is sound because x comes straight from the literals in the list. With
    // the cones on, the middle prong ends at 1.6 and the outer ones at 1.5.
    float top = x == 0.0f ? 1.44f : 1.34f;
    BoxAt(b, {x, (1.08f + top) * 0.5f, 0}, {0.07f, top - 1.08f, 0.07f});
    b.Push();
    b.Translate({x, top, 0});
    b.AddCone(0.08f, 0.0f, 0.16f, 4);
    b.Pop();
  }
  b.SetSubMesh(1);
  Bar(b, 0.055f, -0.55f, 1.04f);
  b.SetSubMesh(2);
  Bar(b, 0.07f, 0.94f, 1.02f);
  Bar(b, 0.07f, -0.2f, 0.14f);
}

void TwinAxe(MeshBuilder& b) {
  Flat(b, AxeBlade(0.74f, 1.02f, 0.5f), 0.09f);
  Flat(b, Mirror(AxeBlade(0.74f, 1.02f, 0.5f)), 0.09f);
  b.SetSubMesh(1);
  Bar(b, 0.07f, -0.45f, 1.04f);
  b.SetSubMesh(2);
  BoxAt(b, {0, 0.88f, 0}, {0.2f, 0.34f, 0.14f}, 0.04f);
  Bar(b, 0.085f, -0.34f, -0.06f);
  BallAt(b, {0, 1.1f, 0}, 0.09f);
}

// Colours: the first skin's, so the bare model looks finished.
using WeaponDef = ModelKit::ColouredDef;

const std::vector<WeaponDef>& Defs() {
  // Each entry needs one colour for each sub-mesh its function uses: Knife stops at sub-mesh 1 and
  // has two, Axe reaches 2 and has three. A new weapon needs only its function and a row here.
  static const std::vector<WeaponDef> defs = {
      {"weapon_knife", {0xB0BEC5, 0x5D4037}, Knife},
      {"weapon_axe", {0xB0BEC5, 0x8D6E63, 0x455A64}, Axe},
      {"weapon_hammer", {0x78909C, 0x8D6E63, 0x263238}, Hammer},
      {"weapon_boomerang", {0x8D6E63, 0xFFC107}, Boomerang},
      {"weapon_shuriken", {0xB0BEC5, 0x263238}, Shuriken},
      {"weapon_spear", {0xB0BEC5, 0x8D6E63, 0xF44336}, Spear},
      {"weapon_sword", {0xCFD8DC, 0xFFC107, 0x5D4037}, Sword},
      {"weapon_scythe", {0xB0BEC5, 0x5D4037, 0x9C27B0}, Scythe},
      {"weapon_trident", {0xFFC107, 0x00BCD4, 0x263238}, Trident},
      {"weapon_twin_axe", {0x78909C, 0x5D4037, 0xF44336}, TwinAxe},
  };
  return defs;
}

}  // namespace

const std::vector<std::string>& WeaponModels::Names() {
  // Taken from the same table that is registered, so the two lists cannot drift apart; built on
  // the first call and kept.
  static const std::vector<std::string> names = ModelKit::Names(Defs());
  return names;
}

void WeaponModels::RegisterTemplates() { ModelKit::RegisterColoured(Defs(), 0.45f); }
