/*
 * Builds shields as round or flat boards with trim and emblems, then registers them as coloured
 * templates. A board starts at kBack and grows towards -z. RoundBoard, Rim, Boss and Board push
 * and pop their own transform, but OnFace changes the caller's, so it belongs between a Push and a
 * Pop. Slots chosen with SetSubMesh count along the colours of the Defs row.
 */
#include "game/content/models/ShieldModels.h"

#include <cmath>

#include "game/content/models/ModelKit.h"
#include "game/content/models/ModelShapes.h"

namespace {

using S = ModelShapes;
constexpr float kBack = -0.28f;  // the shield's back, just outside the hand
constexpr float kDepth = 0.1f;
constexpr float kFace = kBack - kDepth;

// Work on the shield's face: x across, y up, z towards the viewer in front.
void OnFace(MeshBuilder& b, float lift = 0.0f) {
  // After the half turn a local +z step comes out of the face, while local +x becomes the model's
  // -x. A lift moves the drawing plane further out, which keeps layers such as a boss over a cross
  // apart.
  b.Translate({0, 0, kFace - lift});
  b.Rotate({0, 180, 0});
}

void RoundBoard(MeshBuilder& b, float radius) {
  b.Push();
  b.Translate({0, 0, kBack});
  b.Rotate({-90, 0, 0});
  b.AddCylinder(radius, kDepth, 14);
  b.Pop();
}

void Rim(MeshBuilder& b, float radius) {
  b.Push();
  b.Translate({0, 0, kBack - kDepth * 0.5f});
  b.Rotate({90, 0, 0});
  b.AddTorus(radius, 0.06f, 16, 4);
  b.Pop();
}

void Boss(MeshBuilder& b, float radius) {
  b.Push();
  OnFace(b);
  S::BallAt(b, {0, 0, 0}, radius, {1.0f, 1.0f, 0.6f}, 8, 5);
  b.Pop();
}

std::vector<Vector2> Heater(float w, float h) {
  std::vector<Vector2> o = {{-w, h * 0.5f}, {-w, 0.0f}};
  // Step 0 would repeat the corner already added, and step 6 gives way to the slightly lower tip.
  // For w 0.5 and h 1.1, step 3 gives (-0.354, -0.471). The second loop counts down to keep one
  // direction round the outline.
  for (int i = 1; i < 6; ++i) {
    float t = static_cast<float>(i) / 6.0f;
    o.push_back({-w * std::cos(t * 1.5708f), -h * 0.5f * std::sin(t * 1.5708f) - h * 0.15f * t});
  }
  o.push_back({0.0f, -h * 0.68f});
  for (int i = 5; i >= 1; --i) {
    float t = static_cast<float>(i) / 6.0f;
    o.push_back({w * std::cos(t * 1.5708f), -h * 0.5f * std::sin(t * 1.5708f) - h * 0.15f * t});
  }
  o.push_back({w, 0.0f});
  o.push_back({w, h * 0.5f});
  return o;
}

void Board(MeshBuilder& b, const std::vector<Vector2>& outline, float depth, float lift = 0.0f) {
  b.Push();
  b.Translate({0, 0, kBack - depth * 0.5f - lift});
  S::Flat(b, outline, depth);
  b.Pop();
}

void Wood(MeshBuilder& b) {
  RoundBoard(b, 0.62f);
  // Plank seams.
  b.Push();
  OnFace(b);
  for (float x : {-0.21f, 0.21f}) S::BoxAt(b, {x, 0, 0}, {0.03f, 1.1f, 0.02f});
  b.Pop();
  b.SetSubMesh(1);
  Rim(b, 0.62f);
  Boss(b, 0.16f);
}

void Iron(MeshBuilder& b) {
  RoundBoard(b, 0.6f);
  b.SetSubMesh(1);
  Rim(b, 0.6f);
  Boss(b, 0.18f);
  b.Push();
  OnFace(b);
  for (int i = 0; i < 8; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / 8.0f;
    S::BallAt(b, {0.46f * std::cos(a), 0.46f * std::sin(a), 0}, 0.045f);
  }
  b.Pop();
}

void VikingShield(MeshBuilder& b) {
  RoundBoard(b, 0.64f);
  b.SetSubMesh(1);
  b.Push();
  OnFace(b);
  S::BoxAt(b, {0, 0, 0}, {1.2f, 0.22f, 0.03f});
  S::BoxAt(b, {0, 0, 0}, {0.22f, 1.2f, 0.03f});
  b.Pop();
  b.SetSubMesh(2);
  Rim(b, 0.64f);
  Boss(b, 0.17f);
}

void Spiked(MeshBuilder& b) {
  RoundBoard(b, 0.58f);
  b.SetSubMesh(1);
  Rim(b, 0.58f);
  b.Push();
  OnFace(b);
  b.Rotate({90, 0, 0});  // cones now point out of the face
  b.AddCone(0.16f, 0.0f, 0.34f, 6);
  for (int i = 0; i < 6; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / 6.0f;
    // The face now lies in local x and z, so the circle's sine goes into z, not y.
    S::ConeAt(b, {0.4f * std::cos(a), 0, 0.4f * std::sin(a)}, {0, 0, 0}, 0.07f, 0.0f, 0.18f, 4);
  }
  b.Pop();
}

void Dragon(MeshBuilder& b) {
  std::vector<Vector2> kite = {{0.0f, 0.7f},  {-0.52f, 0.28f}, {-0.3f, -0.4f},
                               {0.0f, -0.8f}, {0.3f, -0.4f},   {0.52f, 0.28f}};
  Board(b, kite, kDepth);
  b.SetSubMesh(1);
  // A winged mark: a diamond body and two swept wings.
  b.Push();
  OnFace(b, 0.01f);
  S::Flat(b, {{0.0f, 0.35f}, {-0.1f, 0.0f}, {0.0f, -0.4f}, {0.1f, 0.0f}}, 0.03f);
  S::Flat(b, {{-0.06f, 0.1f}, {-0.38f, 0.3f}, {-0.3f, 0.0f}, {-0.06f, -0.08f}}, 0.03f);
  S::Flat(b, S::Mirror({{-0.06f, 0.1f}, {-0.38f, 0.3f}, {-0.3f, 0.0f}, {-0.06f, -0.08f}}), 0.03f);
  b.Pop();
  b.Push();
  // The backing is wider than the kite, 0.02 thinner and moved 0.005 back. Its front ends 0.025
  // behind the face, so from the front it shows as a border.
  b.Translate({0, 0, 0.005f});
  b.Scale({1.08f, 1.06f, 1.0f});
  Board(b, kite, kDepth * 0.8f);
  b.Pop();
}

void GoldShield(MeshBuilder& b) {
  auto shape = Heater(0.5f, 1.1f);
  Board(b, shape, kDepth);
  b.SetSubMesh(1);
  b.Push();
  OnFace(b, 0.01f);
  S::BoxAt(b, {0, -0.05f, 0}, {0.16f, 0.9f, 0.03f});
  S::BoxAt(b, {0, 0.15f, 0}, {0.8f, 0.16f, 0.03f});
  b.Pop();
  b.SetSubMesh(2);
  b.Push();
  OnFace(b, 0.03f);
  S::BallAt(b, {0, 0.15f, 0}, 0.09f, {1.0f, 1.0f, 0.6f}, 6, 4);
  b.Pop();
}

void KnightShield(MeshBuilder& b) {
  auto shape = Heater(0.5f, 1.1f);
  // Drawn first here because the border takes slot 0; Dragon has its border in slot 1 and draws it
  // last.
  b.Push();
  b.Translate({0, 0, 0.005f});
  b.Scale({1.1f, 1.08f, 1.0f});
  Board(b, shape, kDepth * 0.8f);
  b.Pop();
  b.SetSubMesh(1);
  Board(b, shape, kDepth);
  b.SetSubMesh(2);
  b.Push();
  OnFace(b, 0.01f);
  S::BoxAt(b, {0, -0.05f, 0}, {0.14f, 0.85f, 0.03f});
  S::BoxAt(b, {0, 0.12f, 0}, {0.7f, 0.14f, 0.03f});
  b.Pop();
}

using ShieldDef = ModelKit::ColouredDef;

// A builder's highest slot must have a colour in its row: GoldShield goes up to slot 2 and lists
// three.
const std::vector<ShieldDef>& Defs() {
  static const std::vector<ShieldDef> defs = {
      {"shield_wood", {0xA1714A, 0x90A4AE}, Wood},
      {"shield_iron", {0x90A4AE, 0x546E7A}, Iron},
      {"shield_viking", {0xD32F2F, 0xFFF3E0, 0x8D6E63}, VikingShield},
      {"shield_spiked", {0x37474F, 0xCFD8DC}, Spiked},
      {"shield_dragon", {0xC62828, 0xFFC107}, Dragon},
      {"shield_gold", {0xFFC107, 0xFFFFFF, 0xE53935}, GoldShield},
      {"set_knight_shield", {0xB0BEC5, 0x1E5AA8, 0xFFC107}, KnightShield},
  };
  return defs;
}

}  // namespace

const std::vector<std::string>& ShieldModels::Names() {
  static const std::vector<std::string> names = ModelKit::Names(Defs());
  return names;
}

void ShieldModels::RegisterTemplates() { ModelKit::RegisterColoured(Defs(), 0.35f); }
