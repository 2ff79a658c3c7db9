/*
 * Models six kinds of pants as surfaces turned around the body's axis, a little wider than the
 * body itself. Each drawing function lays the shell first and then moves to further submeshes for
 * belts, patches and buckles. The table in Defs ties a name and its colours to such a function,
 * and both the name list and the templates come from that table.
 */
#include "game/content/figures/PantsModels.h"

#include "game/content/figures/FigureBuilder.h"
#include "game/content/models/ModelKit.h"
#include "game/content/models/ModelShapes.h"

namespace {

using S = ModelShapes;
constexpr float kChest = -0.65f;  // the hips seen from the chest
constexpr float kBottom = -0.64f;
constexpr float kTop = 0.08f;

// Heights here count from the hips, while BodyRadius is asked from the chest: the waist at y = 0
// becomes -0.65.
float Radius(float y) { return FigureBuilder::BodyRadius(y + kChest); }

// The shell from the hips' bottom up to the waist, `gap` outside the body.
void Shell(MeshBuilder& b, float from, float to, float gap) {
  std::vector<Vector2> p;
  // A shell that starts at the very bottom gets a first point on the axis, which closes it
  // underneath.
  if (from <= kBottom + 0.01f) p.push_back({0.0f, from - 0.07f});
  const int steps = 6;
  // Seven rings follow the body's outline; over the full height they lie 0.12 apart.
  for (int i = 0; i <= steps; ++i) {
    float y = from + (to - from) * static_cast<float>(i) / steps;
    p.push_back({Radius(y) + gap, y});
  }
  b.AddLathe(p, 14);
}

// An open band of two rings. Its gap must be larger than the shell's 0.05, or the shell would hide
// it.
void Belt(MeshBuilder& b, float y, float height, float gap) {
  b.AddLathe({{Radius(y) + gap, y}, {Radius(y + height) + gap, y + height}}, 14);
}

// A patch lying on the shell's surface at angle `a` (degrees round from the front) and height y.
void Patch(MeshBuilder& b, float a, float y, const Vector3& size) {
  // The turn comes before the shift, so the shift runs outward along the turned z axis.
  b.Push();
  b.Rotate({0, a, 0});
  b.Translate({0, y, Radius(y) + 0.065f});
  b.Scale(size);
  b.AddSphere(1.0f, 6, 4);
  b.Pop();
}

void Jeans(MeshBuilder& b) {
  Shell(b, kBottom, kTop, 0.05f);
  b.SetSubMesh(1);
  Belt(b, -0.06f, 0.12f, 0.07f);
  b.SetSubMesh(2);
  S::BoxAt(b, {0, 0.0f, Radius(0.0f) + 0.08f}, {0.16f, 0.12f, 0.04f}, 0.01f);
  // Stitched back pockets.
  for (float a : {155.0f, 205.0f}) Patch(b, a, -0.22f, {0.13f, 0.12f, 0.02f});
}

void Shorts(MeshBuilder& b) {
  Shell(b, kBottom, kTop, 0.05f);
  b.SetSubMesh(1);
  for (float a : {90.0f, -90.0f}) {
    b.Push();
    b.Rotate({0, a, 0});
    S::BoxAt(b, {0, -0.3f, Radius(-0.3f) + 0.05f}, {0.1f, 0.62f, 0.04f});
    b.Pop();
  }
  Belt(b, 0.02f, 0.06f, 0.065f);
}

void Camo(MeshBuilder& b) {
  Shell(b, kBottom, kTop, 0.05f);
  b.SetSubMesh(1);
  // Seven steps of 51 degrees make 357, almost a full round, while the height cycles through
  // -0.15, -0.21 and -0.27.
  for (int i = 0; i < 7; ++i) Patch(b, static_cast<float>(i) * 51.0f, -0.15f - 0.06f * (i % 3), {0.2f, 0.13f, 0.03f});
  b.SetSubMesh(2);
  for (int i = 0; i < 6; ++i)
    Patch(b, 25.0f + static_cast<float>(i) * 60.0f, -0.42f + 0.1f * (i % 2), {0.15f, 0.1f, 0.03f});
}

void Stripes(MeshBuilder& b) {
  Shell(b, kBottom, kTop, 0.05f);
  b.SetSubMesh(1);
  for (float y : {-0.45f, -0.25f, -0.05f}) Belt(b, y, 0.08f, 0.058f);
}

void Ninja(MeshBuilder& b) {
  Shell(b, kBottom, kTop, 0.05f);
  b.SetSubMesh(1);
  Belt(b, -0.12f, 0.18f, 0.07f);
  // The sash's knot and its tails at the side.
  S::BallAt(b, {Radius(-0.03f) * 0.7f + 0.05f, -0.03f, Radius(-0.03f) * 0.7f + 0.05f}, 0.1f);
  S::BoxAt(b, {0.55f, -0.22f, 0.5f}, {0.08f, 0.3f, 0.03f}, 0.0f, {0, 45, 15});
  S::BoxAt(b, {0.5f, -0.25f, 0.56f}, {0.08f, 0.3f, 0.03f}, 0.0f, {0, 45, -10});
}

void Gold(MeshBuilder& b) {
  Shell(b, kBottom, kTop, 0.05f);
  b.SetSubMesh(1);
  Belt(b, -0.06f, 0.12f, 0.07f);
  b.SetSubMesh(2);
  S::BoxAt(b, {0, 0.0f, Radius(0.0f) + 0.09f}, {0.18f, 0.16f, 0.05f}, 0.02f, {0, 0, 45});
}

using PantsDef = ModelKit::ColouredDef;

// Colours stand in submesh order, so their number must match the submeshes the function fills:
// jeans have shell, belt, then buckle and pockets.
const std::vector<PantsDef>& Defs() {
  static const std::vector<PantsDef> defs = {
      {"pants_jeans", {0x3F6FB5, 0x6D4C41, 0xFFC107}, Jeans}, {"pants_shorts", {0xFF7043, 0xFFFFFF}, Shorts},
      {"pants_camo", {0x6B8E3A, 0x3E4A2B, 0xB59B72}, Camo},   {"pants_stripes", {0xFAFAFA, 0xE53935}, Stripes},
      {"pants_ninja", {0x263238, 0xC62828}, Ninja},           {"pants_gold", {0xFFC107, 0x5D4037, 0xE53935}, Gold},
  };
  return defs;
}

}  // namespace

const std::vector<std::string>& PantsModels::Names() {
  static const std::vector<std::string> names = ModelKit::Names(Defs());
  return names;
}

void PantsModels::RegisterTemplates() { ModelKit::RegisterColoured(Defs(), 0.2f); }
