/*
 * Builds costume heads and tails from simple shapes and registers them as coloured templates.
 * Hood, HoodRim and HoodBand draw parts of one sphere, and OnHood turns two angles into a point on
 * it, where ears, horns and spikes are set. Tails are laid out as cones with Along, while Back
 * works out where such a cone ends. SetSubMesh picks the colour slot for the shapes after it, and
 * slots count along the colours of a Defs row.
 */
#include "game/content/models/SetPartModels.h"

#include <cmath>

#include "game/content/models/ModelKit.h"
#include "game/content/models/ModelShapes.h"

namespace {

using S = ModelShapes;
constexpr float kPi = 3.14159265f;
// The head's centre seen from the part's origin.
const Vector3 kHead(0.0f, -0.4f, 0.0f);
constexpr float kHood = 0.9f;

// A hood round the head, open at the front so the face shows.
void Hood(MeshBuilder& b, float radius = kHood, float openDegrees = 122.0f) {
  // The profile starts at the pole behind the head (angle 0, radius 0) and sweeps openDegrees
  // towards the face. At 122 degrees and radius 0.9 it ends 0.76 from the axis and 0.48 in front
  // of the sphere's centre, so 58 degrees round the forward axis stay open.
  std::vector<Vector2> p;
  const int steps = 7;
  for (int i = 0; i <= steps; ++i) {
    float a = openDegrees * kPi / 180.0f * static_cast<float>(i) / steps;
    p.push_back({radius * std::sin(a), -radius * std::cos(a)});
  }
  b.Push();
  b.Translate(kHead + Vector3(0, 0.04f, -0.04f));
  b.Rotate({90, 0, 0});  // the lathe's axis now runs back to front
  // A cap would close the face opening, so caps are off for this one lathe and back on for the
  // shapes that follow.
  b.capLathes = false;
  b.AddLathe(p, 14);
  b.capLathes = true;
  b.Pop();
}

// The rolled edge round the face opening.
void HoodRim(MeshBuilder& b, float radius = kHood, float openDegrees = 122.0f) {
  // The ring has the radius and depth at which Hood's profile ends, so both calls need the same
  // radius and openDegrees or the edge floats off the hood.
  float a = openDegrees * kPi / 180.0f;
  b.Push();
  b.Translate(kHead + Vector3(0, 0.04f, -0.04f - radius * std::cos(a)));
  b.Rotate({90, 0, 0});
  b.AddTorus(radius * std::sin(a), 0.07f, 16, 5);
  b.Pop();
}

// A stripe round the hood between two angles from the back.
void HoodBand(MeshBuilder& b, float fromDegrees, float toDegrees) {
  // Angles count as in Hood, from the pole behind the head. The extra 0.015 of radius keeps the
  // stripe from flickering against the hood's own surface.
  std::vector<Vector2> p;
  for (int i = 0; i <= 2; ++i) {
    float a = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / 2.0f) * kPi / 180.0f;
    p.push_back({(kHood + 0.015f) * std::sin(a), -(kHood + 0.015f) * std::cos(a)});
  }
  b.Push();
  b.Translate(kHead + Vector3(0, 0.04f, -0.04f));
  b.Rotate({90, 0, 0});
  b.capLathes = false;
  b.AddLathe(p, 14);
  b.capLathes = true;
  b.Pop();
}

// A point on the hood: `up` degrees from the top towards the front, `round` degrees to the side.
Vector3 OnHood(float up, float round, float lift = 0.0f) {
  // At up 90, round 0 is the front, 90 the +x side and 180 the back; at up 0 round makes no
  // difference. A negative lift sinks a shape's base into the hood so that it does not hover.
  float u = up * kPi / 180.0f, r = round * kPi / 180.0f;
  Vector3 dir(std::sin(u) * std::sin(r), std::cos(u), std::sin(u) * std::cos(r));
  return kHead + Vector3(0, 0.04f, -0.04f) + dir * (kHood + lift);
}

void Banana(MeshBuilder& b) {
  Hood(b);
  HoodRim(b);
  // Peel flaps falling down the back.
  for (float side : {-1.0f, 0.0f, 1.0f}) {
    b.Push();
    b.Translate(OnHood(60.0f, 180.0f + side * 60.0f, 0.02f));
    b.Rotate({0, 180.0f + side * 60.0f, 0});
    b.Rotate({-25, 0, 0});
    S::BoxAt(b, {0, -0.3f, 0}, {0.3f, 0.7f, 0.06f}, 0.02f);
    b.Pop();
  }
  b.SetSubMesh(1);
  S::ConeAt(b, OnHood(0, 0, -0.05f), {-15, 0, 0}, 0.1f, 0.07f, 0.3f, 6);
}

void Ice(MeshBuilder& b) {
  Hood(b);
  b.SetSubMesh(1);
  HoodRim(b);
  b.SetSubMesh(2);
  // Each pair is up and round for OnHood. Spikes shorten with distance from the crown: 0.5 at the
  // top, 0.38 at 30 degrees, 0.32 at 45.
  const float spikes[5][2] = {{0, 0}, {30, -50}, {30, 50}, {45, 140}, {45, -140}};
  for (const auto& s : spikes) {
    b.Push();
    b.Translate(OnHood(s[0], s[1], -0.05f));
    // Turning by round and then tilting by up carries the cone's y axis onto the direction OnHood
    // used, so each spike stands square on the surface.
    b.Rotate({0, s[1], 0});
    b.Rotate({s[0], 0, 0});
    b.AddCone(0.14f, 0.0f, 0.5f - s[0] * 0.004f, 4);
    b.Pop();
  }
}

void Ghost(MeshBuilder& b) {
  Hood(b);
  // A droopy point at the top.
  S::ConeAt(b, OnHood(15, 180, -0.15f), {-40, 0, 0}, 0.35f, 0.0f, 0.6f, 10);
  b.SetSubMesh(1);
  HoodRim(b);
}

void Bee(MeshBuilder& b) {
  Hood(b);
  b.SetSubMesh(1);
  HoodRim(b);
  // Black bands round the hood.
  for (float a : {38.0f, 78.0f}) HoodBand(b, a, a + 16.0f);
  for (float side : {-1.0f, 1.0f}) {
    Vector3 base = OnHood(20, side * 40.0f, -0.02f);
    S::ConeAt(b, base, {-20, 0, side * -25.0f}, 0.035f, 0.03f, 0.45f, 5);
    S::BallAt(b, base + Vector3(side * 0.19f, 0.41f, 0.15f), 0.08f);
  }
}

void Devil(MeshBuilder& b) {
  Hood(b);
  HoodRim(b);
  b.SetSubMesh(1);
  for (float side : {-1.0f, 1.0f}) {
    S::ConeAt(b, OnHood(28, side * 45.0f, -0.05f), {-10, 0, side * -30.0f}, 0.13f, 0.0f, 0.45f, 6);
  }
}

void Dino(MeshBuilder& b) {
  Hood(b);
  HoodRim(b);
  b.SetSubMesh(1);
  for (int i = 0; i < 4; ++i) {
    // The plates sit at 15, 55, 95 and 135 degrees down the back. At round 180 a tilt of -up alone
    // points them straight out, without a yaw.
    float up = 15.0f + 40.0f * static_cast<float>(i);
    b.Push();
    b.Translate(OnHood(up, 180.0f, -0.05f));
    b.Rotate({-up, 0, 0});
    b.AddCone(0.16f - 0.02f * i, 0.0f, 0.32f - 0.04f * i, 4);
    b.Pop();
  }
  b.SetSubMesh(2);
  for (int i = -2; i <= 2; ++i) {
    float round = static_cast<float>(i) * 22.0f;
    b.Push();
    b.Translate(OnHood(50.0f, round, 0.0f));
    b.Rotate({0, round, 0});
    b.Rotate({150, 0, 0});  // pointing down over the face
    b.AddCone(0.05f, 0.0f, 0.15f, 4);
    b.Pop();
  }
}

void SharkHead(MeshBuilder& b) {
  Hood(b);
  HoodRim(b);
  // Dorsal fin standing on the crown, swept back.
  b.Push();
  b.Translate(OnHood(10, 180, -0.05f));
  b.Rotate({0, 90, 0});
  S::Flat(b, {{-0.35f, 0.0f}, {0.3f, 0.0f}, {0.45f, 0.55f}, {0.1f, 0.15f}}, 0.1f);
  b.Pop();
  b.SetSubMesh(1);
  for (int i = -3; i <= 3; ++i) {
    float round = static_cast<float>(i) * 18.0f;
    b.Push();
    b.Translate(OnHood(58.0f, round, -0.02f));
    b.Rotate({0, round, 0});
    b.Rotate({150, 0, 0});
    b.AddCone(0.06f, 0.0f, 0.14f, 3);
    b.Pop();
  }
}

void Grape(MeshBuilder& b) {
  // OnHood still measures on the 0.9 sphere, so a lift of -0.08 puts the grape centres at 0.82,
  // which is 0.04 inside this 0.86 hood.
  Hood(b, 0.86f);
  HoodRim(b, 0.86f);
  for (int ring = 0; ring < 2; ++ring) {
    for (int i = 0; i < 6; ++i) {
      // The first ring runs from 80 to 280 degrees in steps of 40, the second from 100 to 300, so
      // the rings are staggered and leave a gap at the front.
      float round = 180.0f + static_cast<float>(i) * 40.0f - 100.0f + ring * 20.0f;
      S::BallAt(b, OnHood(45.0f + ring * 40.0f, round, -0.08f), 0.2f, Vector3(1.0f), 8, 5);
    }
  }
  S::BallAt(b, OnHood(0, 0, -0.1f), 0.22f, Vector3(1.0f), 8, 5);
  b.SetSubMesh(1);
  b.Push();
  b.Translate(OnHood(0, 0, 0.15f));
  b.Rotate({0, 30, 25});
  S::Flat(b, {{0.0f, 0.0f}, {0.2f, 0.1f}, {0.42f, 0.0f}, {0.2f, -0.1f}}, 0.03f);
  b.Pop();
  b.SetSubMesh(2);
  S::ConeAt(b, OnHood(0, 0, 0.05f), {0, 0, 15}, 0.04f, 0.03f, 0.2f, 5);
}

// Ears in two colours: a flattened ball in outerSlot and a smaller one in innerSlot. It leaves
// slot 0 selected, so a caller must choose its slot again before drawing more.
void RoundEars(MeshBuilder& b, int outerSlot, int innerSlot, float size) {
  for (float side : {-1.0f, 1.0f}) {
    Vector3 at = OnHood(35, side * 60.0f, -0.02f);
    b.SetSubMesh(outerSlot);
    b.Push();
    b.Translate(at);
    b.Rotate({0, side * 30.0f, 0});
    b.Scale({1.0f, 1.0f, 0.45f});
    b.AddSphere(size, 10, 6);
    b.Pop();
    b.SetSubMesh(innerSlot);
    b.Push();
    b.Translate(at + Vector3(side * 0.03f, -0.02f, 0.08f));
    b.Rotate({0, side * 30.0f, 0});
    b.Scale({1.0f, 1.0f, 0.4f});
    b.AddSphere(size * 0.6f, 8, 5);
    b.Pop();
  }
  b.SetSubMesh(0);
}

void Tiger(MeshBuilder& b) {
  Hood(b);
  HoodRim(b);
  RoundEars(b, 0, 2, 0.2f);
  b.SetSubMesh(1);
  for (float round : {-25.0f, 0.0f, 25.0f}) {
    b.Push();
    b.Translate(OnHood(10, round, 0.0f));
    b.Rotate({0, round, 0});
    b.Rotate({10, 0, 0});
    b.AddBox({0.08f, 0.04f, 0.45f});
    b.Pop();
  }
}

void Chick(MeshBuilder& b) {
  Hood(b);
  HoodRim(b);
  b.SetSubMesh(1);
  for (float lean : {-25.0f, 0.0f, 25.0f}) S::ConeAt(b, OnHood(0, 0, -0.06f), {0, 0, lean}, 0.07f, 0.0f, 0.3f, 5);
  // Beak on the forehead above the opening.
  b.Push();
  b.Translate(OnHood(62, 0, -0.05f));
  b.Rotate({90, 0, 0});
  b.AddCone(0.15f, 0.0f, 0.26f, 6);
  b.Pop();
}

void Frog(MeshBuilder& b) {
  Hood(b);
  HoodRim(b);
  for (float side : {-1.0f, 1.0f}) {
    Vector3 at = OnHood(28, side * 35.0f, 0.02f);
    S::BallAt(b, at, 0.22f, Vector3(1.0f), 10, 6);
    b.SetSubMesh(1);
    S::BallAt(b, at + Vector3(0, 0.03f, 0.12f), 0.14f, Vector3(1.0f, 1.0f, 0.8f), 8, 5);
    b.SetSubMesh(2);
    S::BallAt(b, at + Vector3(0, 0.04f, 0.23f), 0.07f, Vector3(1.0f, 1.0f, 0.6f), 6, 4);
    b.SetSubMesh(0);
  }
}

void Piggy(MeshBuilder& b) {
  Hood(b);
  HoodRim(b);
  b.SetSubMesh(1);
  for (float side : {-1.0f, 1.0f}) {
    b.Push();
    b.Translate(OnHood(40, side * 55.0f, -0.03f));
    b.Rotate({0, side * 55.0f, 0});
    b.Rotate({40, 0, 0});  // flopping forward
    S::Flat(b, {{-0.16f, 0.0f}, {0.16f, 0.0f}, {0.0f, 0.34f}}, 0.05f);
    b.Pop();
  }
  // The snout on the forehead.
  b.Push();
  b.Translate(OnHood(66, 0, -0.04f));
  b.Rotate({90, 0, 0});
  b.AddCylinder(0.14f, 0.12f, 10);
  b.Pop();
}

void Bear(MeshBuilder& b) {
  Hood(b);
  HoodRim(b);
  RoundEars(b, 0, 1, 0.2f);
}

void NinjaHead(MeshBuilder& b) {
  // A 110 degree sweep ends earlier than the default 122, which leaves a wider face opening. Hood
  // and rim must get the same value.
  Hood(b, kHood, 110.0f);
  HoodRim(b, kHood, 110.0f);
  b.SetSubMesh(1);
  b.Push();
  b.Translate(kHead + Vector3(0, 0.22f, -0.04f));
  b.Rotate({-8, 0, 0});
  b.AddTorus(kHood * 0.97f, 0.07f, 16, 4);
  b.Pop();
  for (float side : {-1.0f, 1.0f}) {
    S::BoxAt(b, kHead + Vector3(side * 0.12f, 0.0f, -0.98f), {0.1f, 0.42f, 0.03f}, 0.0f, {0, 0, side * 25.0f});
  }
}

void KnightHelmet(MeshBuilder& b) {
  // A closed bucket helm round the whole head with a dark eye slit.
  b.Push();
  b.Translate(kHead);
  b.AddLathe({{0.0f, -0.62f}, {0.86f, -0.6f}, {0.9f, -0.2f}, {0.9f, 0.3f}, {0.74f, 0.7f}, {0.4f, 0.9f}, {0.0f, 0.95f}},
             14);
  b.Pop();
  S::BoxAt(b, kHead + Vector3(0, -0.05f, 0.91f), {0.1f, 0.8f, 0.08f});
  b.SetSubMesh(1);
  S::BoxAt(b, kHead + Vector3(0, 0.12f, 0.87f), {0.62f, 0.1f, 0.12f});
  S::BoxAt(b, kHead + Vector3(0, -0.25f, 0.9f), {0.5f, 0.05f, 0.05f});
  b.SetSubMesh(2);
  for (int i = 0; i < 3; ++i) {
    S::BallAt(b, kHead + Vector3(0, 1.0f + 0.08f * i, -0.15f - 0.22f * i), 0.18f - 0.02f * i, {0.6f, 1.0f, 1.3f}, 8, 5);
  }
}

// Tails: from the body's inside at the origin back along -z.
void Along(MeshBuilder& b, const Vector3& at, float pitch, float r0, float r1, float length, int segments = 6) {
  // With a tilt of -90 + pitch the cone leaves its start along (0, sin pitch, -cos pitch), the
  // direction Back computes, so at + Back(pitch, length) is its far end.
  b.Push();
  b.Translate(at);
  b.Rotate({-90.0f + pitch, 0, 0});  // the cone's y now runs back (-z), tipped up by pitch
  b.AddCone(r0, r1, length, segments);
  b.Pop();
}

Vector3 Back(float pitch, float length) {
  float p = pitch * kPi / 180.0f;
  return {0.0f, length * std::sin(p), -length * std::cos(p)};
}

void BeeTail(MeshBuilder& b) {
  S::BallAt(b, {0, 0, -0.62f}, 0.42f, {1.0f, 1.0f, 1.25f}, 10, 7);
  b.SetSubMesh(1);
  for (float z : {-0.45f, -0.78f}) {
    b.Push();
    b.Translate({0, 0, z});
    b.Rotate({90, 0, 0});
    b.AddTorus(z < -0.6f ? 0.38f : 0.4f, 0.06f, 14, 4);
    b.Pop();
  }
  Along(b, {0, 0, -1.1f}, 0, 0.09f, 0.0f, 0.3f);
}

void DevilTail(MeshBuilder& b) {
  Vector3 at(0, 0, -0.2f);
  float pitch = -10.0f;
  for (int i = 0; i < 4; ++i) {
    // Segments are 0.32 long but the next starts after 0.3, so the overlap helps hide the gaps at
    // each bend. Pitch runs -10, 18, 46, 74.
    Along(b, at, pitch, 0.06f, 0.05f, 0.32f);
    at += Back(pitch, 0.3f);
    pitch += 28.0f;
  }
  b.Push();
  b.Translate(at);
  b.Rotate({0, 90, 0});
  // The loop has already added 28 for a segment that is not drawn; taking it off gives 74, the
  // last one's pitch, so the spade continues its line.
  b.Rotate({0, 0, pitch - 28.0f});
  S::Flat(b, {{0.0f, 0.0f}, {0.16f, -0.13f}, {0.34f, 0.0f}, {0.16f, 0.13f}}, 0.05f);
  b.Pop();
}

void DinoTail(MeshBuilder& b) {
  Along(b, {0, 0, -0.1f}, -5.0f, 0.32f, 0.04f, 1.2f, 8);
  b.SetSubMesh(1);
  for (int i = 0; i < 4; ++i) {
    float d = 0.45f + 0.22f * static_cast<float>(i);
    Vector3 at = Vector3(0, 0, -0.1f) + Back(-5.0f, d);
    // Cone radius at distance d, found by interpolating from 0.32 to 0.04 over 1.2. At d 0.45 it
    // is 0.215, and the spike's root goes 0.03 below that.
    float r = 0.32f + (0.04f - 0.32f) * (d / 1.2f);
    S::ConeAt(b, at + Vector3(0, r - 0.03f, 0), {-30, 0, 0}, 0.1f - 0.015f * i, 0.0f, 0.22f - 0.03f * i, 4);
  }
}

void SharkTail(MeshBuilder& b) {
  Along(b, {0, 0, -0.1f}, 5.0f, 0.28f, 0.06f, 0.85f, 8);
  b.SetSubMesh(1);
  b.Push();
  b.Translate(Vector3(0, 0, -0.1f) + Back(5.0f, 0.85f));
  b.Rotate({0, 90, 0});
  S::Flat(b, {{-0.05f, 0.0f}, {0.35f, 0.5f}, {0.2f, 0.0f}, {0.3f, -0.35f}}, 0.07f);
  b.Pop();
}

void TigerTail(MeshBuilder& b) {
  Vector3 at(0, 0, -0.2f);
  float pitch = -15.0f;
  for (int i = 0; i < 4; ++i) {
    b.SetSubMesh(0);
    Along(b, at, pitch, 0.1f, 0.09f, 0.3f, 8);
    b.SetSubMesh(1);
    b.Push();
    b.Translate(at + Back(pitch, 0.28f));
    b.Rotate({pitch - 90.0f, 0, 0});
    b.AddTorus(0.095f, 0.035f, 10, 4);
    b.Pop();
    at += Back(pitch, 0.28f);
    pitch += 25.0f;
  }
  b.SetSubMesh(1);
  S::BallAt(b, at, 0.11f);
}

void PiggyTail(MeshBuilder& b) {
  Along(b, {0, 0, -0.2f}, 0, 0.06f, 0.06f, 0.5f);
  b.Push();
  // The ring stands upright, and its lowest point is at y 0, z -0.72, next to the stub's end at
  // -0.7, so stub and curl read as one line.
  b.Translate({0, 0.12f, -0.72f});
  b.Rotate({0, 0, 90});
  b.AddTorus(0.12f, 0.05f, 10, 5);
  b.Pop();
}

using PartDef = ModelKit::ColouredDef;

// One row per template: name, colours, builder. A row needs one colour for each slot its builder
// selects, counted from 0; Frog, for example, uses slots 0 to 2 and lists three. The table is
// built on the first call, and the reference returned stays valid until the program ends.
const std::vector<PartDef>& Defs() {
  static const std::vector<PartDef> defs = {
      {"set_knight_helmet", {0xB0BEC5, 0x263238, 0xE53935}, KnightHelmet},
      {"set_banana_head", {0xF7D54A, 0x6D5A2E}, Banana},
      {"set_ice_head", {0xB3E5FC, 0xFFFFFF, 0x4FC3F7}, Ice},
      {"set_ghost_head", {0xF5F7FA, 0xB0BEC5}, Ghost},
      {"set_bee_head", {0xFFC107, 0x263238}, Bee},
      {"set_devil_head", {0xD32F2F, 0x3E2723}, Devil},
      {"set_dino_head", {0x7CB342, 0xF9A825, 0xFFFFFF}, Dino},
      {"set_shark_head", {0x78909C, 0xFFFFFF}, SharkHead},
      {"set_grape_head", {0x8E24AA, 0x66BB6A, 0x6D4C41}, Grape},
      {"set_tiger_head", {0xFB8C00, 0x263238, 0xFFE0B2}, Tiger},
      {"set_chick_head", {0xFFEB3B, 0xFF9800}, Chick},
      {"set_frog_head", {0x66BB6A, 0xFFFFFF, 0x263238}, Frog},
      {"set_piggy_head", {0xF48FB1, 0xEC407A}, Piggy},
      {"set_bear_head", {0x8D6E63, 0xD7CCC8}, Bear},
      {"set_ninja_head", {0x263238, 0xC62828}, NinjaHead},
      {"set_bee_tail", {0xFFC107, 0x263238}, BeeTail},
      {"set_devil_tail", {0xD32F2F}, DevilTail},
      {"set_dino_tail", {0x7CB342, 0xF9A825}, DinoTail},
      {"set_shark_tail", {0x78909C, 0xECEFF1}, SharkTail},
      {"set_tiger_tail", {0xFB8C00, 0x263238}, TigerTail},
      {"set_piggy_tail", {0xF48FB1}, PiggyTail},
  };
  return defs;
}

}  // namespace

const std::vector<std::string>& SetPartModels::Names() {
  static const std::vector<std::string> names = ModelKit::Names(Defs());
  return names;
}

void SetPartModels::RegisterTemplates() { ModelKit::RegisterColoured(Defs(), 0.25f); }
