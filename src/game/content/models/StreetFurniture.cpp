/*
 * Builds street pieces from coloured boxes, cylinders, cones and panels, in the transform the
 * caller has set. Pieces stand on y 0 with their parts stacked upwards, except ClockFace, which is
 * centred on its own origin for StreetClock to place. Some have fixed sizes, while Fountain,
 * Slide, Wreck, Stall and Awning work theirs out from the size they are given. SetColor stays in
 * force until it is changed, so it comes before the shapes it is meant for. Details such as the
 * car's windows sit a few thousandths outside the surface so that the two do not flicker.
 */
#include "game/content/models/StreetFurniture.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/render/MeshBuilder.h"
#include "game/content/models/MapArtKit.h"

namespace {
using K = MapArtKit;
const Color kIron = MapArtKit::Rgb(0x3b4149);
const Color kWood = MapArtKit::Rgb(0x8a5a3b);
const Color kChar = MapArtKit::Rgb(0x2a2624);
const Color kWhite = MapArtKit::Rgb(0xf5f2ea);

// A cylinder lying along x, centred on `center`.
void Axle(MeshBuilder& b, const Color& c, const Vector3& center, float radius, float length, int segments) {
  b.SetColor(c);
  b.Push();
  // The cylinder grows from its base along y, and the turn sends y to -x. Starting half a length
  // to the +x side therefore centres it.
  b.Translate({center.x + length / 2, center.y, center.z});
  b.Rotate({0, 0, 90});
  b.AddCylinder(radius, length, segments);
  b.Pop();
}

// A disc facing -z at `center`.
void FrontDisc(MeshBuilder& b, const Color& c, const Vector3& center, float radius, int segments) {
  b.SetColor(c);
  b.Push();
  b.Translate(center);
  b.Rotate({-90, 0, 0});
  b.AddDisc(radius, segments);
  b.Pop();
}
}  // namespace

void StreetFurniture::Lamp(MeshBuilder& b, const Color& light) {
  const Color pole = K::Rgb(0x3d4650);
  b.SetColor(pole);
  b.AddCylinder(0.2f, 0.35f, 8);
  b.AddCylinder(0.08f, 4.25f, 6);
  K::Box(b, pole, {0, 4.18f, 0.5f}, {0.09f, 0.09f, 1.05f});
  K::Box(b, pole, {0, 4.08f, 1.02f}, {0.38f, 0.18f, 0.56f});
  K::Box(b, light, {0, 3.97f, 1.02f}, {0.3f, 0.05f, 0.46f});
  K::Box(b, K::Shade(pole, 1.3f), {0, 4.21f, 1.02f}, {0.24f, 0.06f, 0.4f});
}

void StreetFurniture::Bench(MeshBuilder& b, const Color& wood) {
  for (float x : {-0.7f, 0.7f}) {
    K::Box(b, kIron, {x, 0.22f, 0}, {0.07f, 0.44f, 0.46f});
    K::Box(b, kIron, {x, 0.7f, 0.25f}, {0.06f, 0.55f, 0.06f});
  }
  // Slats 0.14 wide at a spacing of 0.17 leave gaps of 0.03. Comparing z with 0 is exact here, as
  // the loop value is the literal itself.
  for (float z : {-0.17f, 0.0f, 0.17f})
    K::Box(b, K::Shade(wood, z == 0 ? 0.92f : 1.0f), {0, 0.47f, z}, {1.8f, 0.06f, 0.14f});
  for (float y : {0.68f, 0.88f}) K::Box(b, wood, {0, y, 0.27f}, {1.8f, 0.13f, 0.05f});
}

void StreetFurniture::Mailbox(MeshBuilder& b, const Color& paint) {
  K::Box(b, K::Rgb(0x6b4a32), {0, 0.5f, 0}, {0.12f, 1.0f, 0.12f});
  K::Box(b, paint, {0, 1.17f, 0}, {0.4f, 0.34f, 0.62f});
  b.SetColor(paint);
  b.Push();
  // The cylinder's centre line lies on the box's top and its radius is half the box's width, so
  // only the upper half shows, as a rounded lid.
  b.Translate({0, 1.34f, -0.31f});
  b.Rotate({90, 0, 0});
  b.AddCylinder(0.2f, 0.62f, 8);
  b.Pop();
  K::Box(b, K::Shade(paint, 0.6f), {0, 1.2f, -0.315f}, {0.3f, 0.22f, 0.02f});
  K::Box(b, K::Rgb(0xf2c230), {0.22f, 1.38f, 0.12f}, {0.04f, 0.36f, 0.08f});
  K::Box(b, K::Rgb(0xf2c230), {0.22f, 1.52f, 0.05f}, {0.04f, 0.1f, 0.2f});
}

void StreetFurniture::Target(MeshBuilder& b, const Color& paint) {
  const Color sack = K::Rgb(0xd9c08a), wood = K::Rgb(0x7a5236);
  b.SetColor(K::Shade(wood, 0.8f));
  b.AddCylinder(0.48f, 0.14f, 10);
  K::Box(b, wood, {0, 0.62f, 0}, {0.14f, 1.0f, 0.14f});
  b.SetColor(sack);
  b.Push();
  b.Translate({0, 0.75f, 0});
  b.AddCone(0.36f, 0.42f, 1.0f, 9);
  b.Pop();
  K::Box(b, K::Shade(sack, 0.92f), {0, 1.5f, 0}, {1.3f, 0.16f, 0.16f});
  b.SetColor(sack);
  b.Push();
  b.Translate({0, 2.02f, 0});
  b.AddSphere(0.3f, 8, 6);
  b.Pop();
  // Rings on the chest, towards the start of the yard.
  const float z = -0.43f;
  // The sack's radius is at most 0.42, so discs at -0.43 clear it at any height. Each smaller disc
  // sits 0.006 further out to stay in front of the last.
  FrontDisc(b, kWhite, {0, 1.2f, z}, 0.34f, 14);
  FrontDisc(b, paint, {0, 1.2f, z - 0.006f}, 0.25f, 14);
  FrontDisc(b, kWhite, {0, 1.2f, z - 0.012f}, 0.16f, 12);
  FrontDisc(b, paint, {0, 1.2f, z - 0.018f}, 0.08f, 10);
}

void StreetFurniture::FireBarrel(MeshBuilder& b, const Color& flame) {
  const Color rust = K::Rgb(0x6e3f2b);
  b.SetColor(rust);
  b.AddCylinder(0.42f, 0.95f, 10);
  for (float y : {0.18f, 0.68f}) {
    b.Push();
    b.Translate({0, y, 0});
    b.SetColor(K::Shade(rust, 0.7f));
    b.AddCylinder(0.44f, 0.07f, 10);
    b.Pop();
  }
  b.Push();
  b.Translate({0, 0.955f, 0});
  b.SetColor(K::Rgb(0x3a1a10));
  b.AddDisc(0.38f, 10);
  b.Pop();
  const Color core = K::Mix(flame, K::Rgb(0xffe27a), 0.7f);
  // Columns are x, z, radius and height. Each base stays within the 0.38 disc: the second reaches
  // 0.19 + 0.17 = 0.36 from the middle.
  const float tongues[][4] = {
      {0, 0, 0.3f, 1.0f}, {0.16f, 0.1f, 0.17f, 0.65f}, {-0.15f, -0.08f, 0.18f, 0.7f}, {0.02f, -0.17f, 0.14f, 0.55f}};
  for (int i = 0; i < 4; ++i) {
    b.SetColor(i == 0 ? flame : K::Mix(flame, core, 0.4f));
    b.Push();
    b.Translate({tongues[i][0], 0.95f, tongues[i][1]});
    b.AddCone(tongues[i][2], 0.0f, tongues[i][3], 6);
    b.Pop();
  }
  b.SetColor(core);
  b.Push();
  b.Translate({0, 0.95f, 0});
  b.AddCone(0.17f, 0.0f, 0.6f, 6);
  b.Pop();
}

void StreetFurniture::Car(MeshBuilder& b, const Color& paint) {
  const float w = 1.8f, l = 3.8f, wheel = 0.34f;
  // A wheel centre at the height of its radius makes it touch the ground. Sideways it ends at 0.74
  // + 0.14 = 0.88, just inside the body's 0.9.
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f})
      Axle(b, K::Rgb(0x23222a), {x * (w / 2 - 0.16f), wheel, z * (l / 2 - 0.72f)}, wheel, 0.28f, 10);
  b.SetColor(paint);
  b.Push();
  b.Translate({0, 0.62f, 0});
  b.AddBeveledBox({w, 0.62f, l}, 0.12f);
  b.Pop();
  // The cabin sits back from the nose; its windows wrap round it.
  const float cz = -0.25f, cl = 2.1f, cy = 1.22f, ch = 0.56f;
  b.SetColor(K::Shade(paint, 1.08f));
  b.Push();
  b.Translate({0, cy, cz});
  b.AddBeveledBox({w - 0.16f, ch, cl}, 0.1f);
  b.Pop();
  const Color glass = K::Rgb(0x9cc7e0);
  b.SetColor(glass);
  // The cabin's sides are at 0.82, half of w - 0.16, and the glass at 0.825. The panes at both
  // ends keep the same 0.005 distance.
  for (float s : {-1.0f, 1.0f}) K::Panel(b, {s * (w / 2 - 0.075f), cy + 0.02f, cz}, {s, 0, 0}, cl - 0.35f, ch * 0.62f);
  K::Panel(b, {0, cy + 0.02f, cz + cl / 2 + 0.005f}, {0, 0, 1}, w - 0.45f, ch * 0.62f);
  K::Panel(b, {0, cy + 0.02f, cz - cl / 2 - 0.005f}, {0, 0, -1}, w - 0.45f, ch * 0.62f);
  // Lamps front and back, and a lighter roof so the shape reads from above.
  b.SetColor(K::Rgb(0xfff3c4));
  for (float x : {-0.6f, 0.6f}) K::Panel(b, {x, 0.72f, l / 2 + 0.005f}, {0, 0, 1}, 0.34f, 0.16f);
  b.SetColor(K::Rgb(0xd8463c));
  for (float x : {-0.62f, 0.62f}) K::Panel(b, {x, 0.74f, -l / 2 - 0.005f}, {0, 0, -1}, 0.3f, 0.14f);
  b.SetColor(K::Shade(paint, 1.2f));
  K::Patch(b, -0.6f, cz - cl / 2 + 0.25f, 0.6f, cz + cl / 2 - 0.25f, cy + ch / 2 + 0.004f);
}

void StreetFurniture::Hydrant(MeshBuilder& b, const Color& paint) {
  b.SetColor(K::Shade(paint, 0.8f));
  b.AddCylinder(0.24f, 0.1f, 8);
  b.SetColor(paint);
  b.AddCylinder(0.17f, 0.62f, 8);
  b.Push();
  b.Translate({0, 0.62f, 0});
  b.AddCone(0.2f, 0.2f, 0.06f, 8);
  b.Translate({0, 0.06f, 0});
  b.AddCone(0.16f, 0.05f, 0.14f, 8);
  b.Pop();
  Axle(b, K::Shade(paint, 0.85f), {0, 0.45f, 0}, 0.07f, 0.5f, 6);
  K::Box(b, K::Rgb(0xe9e4d8), {0, 0.45f, -0.17f}, {0.12f, 0.12f, 0.06f});
}

void StreetFurniture::Bin(MeshBuilder& b, const Color& paint) {
  b.SetColor(K::Shade(paint, 0.75f));
  b.AddCone(0.26f, 0.3f, 0.08f, 10);
  b.SetColor(paint);
  // Moves add up inside this Push: the body starts at 0.08, the lid at 0.8 and the knob at 0.92.
  b.Push();
  b.Translate({0, 0.08f, 0});
  b.AddCone(0.28f, 0.32f, 0.72f, 10);
  b.Translate({0, 0.72f, 0});
  b.SetColor(K::Shade(paint, 1.15f));
  b.AddCone(0.34f, 0.22f, 0.12f, 10);
  b.Translate({0, 0.12f, 0});
  b.SetColor(kIron);
  b.AddCylinder(0.05f, 0.07f, 6);
  b.Pop();
  // A pale band so the bin does not read as a post.
  b.SetColor(K::Mix(paint, kWhite, 0.6f));
  b.Push();
  b.Translate({0, 0.5f, 0});
  // The bin widens upwards and has a radius of about 0.308 at the band's top edge, so 0.315 clears
  // it all the way.
  b.AddCylinder(0.315f, 0.08f, 10);
  b.Pop();
}

void StreetFurniture::TrafficCone(MeshBuilder& b, const Color& paint) {
  K::Box(b, K::Shade(paint, 0.8f), {0, 0.03f, 0}, {0.5f, 0.06f, 0.5f});
  b.SetColor(paint);
  b.Push();
  b.Translate({0, 0.06f, 0});
  b.AddCone(0.19f, 0.04f, 0.66f, 8);
  b.Pop();
  b.SetColor(kWhite);
  b.Push();
  b.Translate({0, 0.34f, 0});
  b.AddCone(0.125f, 0.1f, 0.1f, 8);
  b.Pop();
}

void StreetFurniture::ClockFace(MeshBuilder& b, float radius, const Color& face) {
  FrontDisc(b, K::Rgb(0x3a3430), {0, 0, 0}, radius * 1.12f, 16);
  FrontDisc(b, face, {0, 0, -0.01f}, radius, 16);
  const Color ink = K::Rgb(0x262221);
  for (int i = 0; i < 4; ++i) {
    const float a = glm::radians(90.0f * static_cast<float>(i));
    K::Box(b, ink, {std::sin(a) * radius * 0.8f, std::cos(a) * radius * 0.8f, -0.02f},
           {radius * 0.08f, radius * 0.08f, 0.01f});
  }
  // Ten to two.
  for (auto [angle, length, width] : {std::tuple{55.0f, 0.5f, 0.09f}, std::tuple{300.0f, 0.78f, 0.06f}}) {
    b.SetColor(ink);
    b.Push();
    b.Translate({0, 0, -0.03f});
    // Moving by half the length after the turn puts the hand's inner end on the centre. The minus
    // sign makes positive angles lean to +x, like the marks; 55 and 300 are 1:50 at 30 degrees an
    // hour and 6 a minute.
    b.Rotate({0, 0, -angle});
    b.Translate({0, radius * length / 2, 0});
    b.AddBox({radius * width, radius * length, 0.01f});
    b.Pop();
  }
}

void StreetFurniture::StreetClock(MeshBuilder& b, const Color& face) {
  const Color green = K::Rgb(0x2f5d50);
  b.SetColor(green);
  b.AddCylinder(0.28f, 0.3f, 8);
  b.AddCylinder(0.1f, 3.0f, 8);
  K::Box(b, green, {0, 3.35f, 0}, {0.8f, 0.8f, 0.36f});
  for (int side = 0; side < 2; ++side) {
    b.Push();
    b.Translate({0, 3.35f, 0});
    b.Rotate({0, 180.0f * static_cast<float>(side), 0});
    b.Translate({0, 0, -0.185f});
    ClockFace(b, 0.3f, face);
    b.Pop();
  }
  // ClockFace has left another colour set, so the roof needs its own again.
  b.SetColor(green);
  b.Push();
  b.Translate({0, 3.75f, 0});
  b.AddCone(0.3f, 0.0f, 0.35f, 4);
  b.Pop();
}

void StreetFurniture::Fountain(MeshBuilder& b, const Vector3& box, const Color& stone, const Color& water) {
  // The basin fits the shorter side, and the wall takes 0.6 of the height but no more than 0.75. A
  // 4 by 2 by 4 box gives r 2, wall 0.75 and water 1.66 in radius; the 0.3 wide rim needs a
  // shorter side above 0.62.
  const float r = std::min(box.x, box.z) / 2, wall = std::min(0.75f, box.y * 0.6f);
  b.SetColor(K::Shade(stone, 0.9f));
  b.Push();
  b.Rotate({0, 22.5f, 0});
  b.AddCylinder(r * 0.98f, wall, 8);
  b.Translate({0, wall, 0});
  b.SetColor(water);
  b.AddDisc(r * 0.98f - 0.3f, 8);
  b.Translate({0, 0.012f, 0});
  b.SetColor(K::Shade(stone, 1.08f));
  b.AddRing(r * 0.98f - 0.3f, r * 0.98f, 8);
  b.Pop();
  // The middle: a pedestal, a bowl and the jet.
  b.SetColor(stone);
  // From here sizes are fixed and follow only the wall: the bowl's water lies at wall + 1.1 and
  // the ball on the jet tops out at wall + 2.02, whatever box.y is.
  b.AddCylinder(0.34f, wall + 0.85f, 8);
  b.Push();
  b.Translate({0, wall + 0.8f, 0});
  b.AddCone(0.3f, 0.9f, 0.3f, 8);
  b.Translate({0, 0.3f, 0});
  b.SetColor(water);
  b.AddDisc(0.85f, 8);
  b.SetColor(K::Mix(water, Color(1.0f), 0.45f));
  b.AddCone(0.16f, 0.05f, 0.75f, 6);
  b.Translate({0, 0.8f, 0});
  b.AddSphere(0.12f, 6, 4);
  b.Pop();
}

void StreetFurniture::Slide(MeshBuilder& b, const Vector3& box, const Color& frame, const Color& chute) {
  // For a 4 by 3 by 2 box: top 1.5, tower from x -1.75 to -0.2, half 0.9. The tower has width only
  // if box.x is above 0.9, as x0 must stay left of x1.
  const float hx = box.x / 2, top = std::min(1.5f, box.y * 0.6f);
  // The tower on the -x half, the chute running down towards +x.
  const float x0 = -hx + 0.25f, x1 = -0.2f, half = std::min(0.9f, box.z / 2 - 0.1f);
  for (float x : {x0, x1})
    for (float z : {-half, half}) K::Box(b, frame, {x, top / 2 + 0.3f, z}, {0.14f, top + 0.6f, 0.14f});
  K::Box(b, K::Shade(frame, 0.85f), {(x0 + x1) / 2, top, 0}, {x1 - x0 + 0.14f, 0.12f, 2 * half + 0.14f});
  for (float z : {-half, half}) K::Box(b, frame, {(x0 + x1) / 2, top + 0.5f, z}, {x1 - x0, 0.07f, 0.07f});
  b.SetColor(chute);
  b.Push();
  b.Translate({(x0 + x1) / 2, top + 0.6f, 0});
  b.Rotate({0, 45, 0});
  // The roof fills what is left up to box.y, 0.9 in that box, but is at least 0.3 high, so in a
  // low box it can stand above box.y.
  b.AddCone((x1 - x0) * 0.8f, 0.0f, std::max(0.3f, box.y - top - 0.6f), 4);
  b.Pop();
  // Ladder rungs on the far side.
  for (float y = 0.3f; y < top; y += 0.35f) K::Box(b, kIron, {x0, y, 0}, {0.06f, 0.05f, 2 * half * 0.6f});
  // The chute is the long side of a right triangle. In the same box run is 2.05 and drop 1.38, so
  // it is 2.47 long and tilts 34 degrees; its middle lies halfway along both. The run stops 0.15
  // short of the box, where the landing slab ends too.
  const float run = hx - 0.15f - x1, drop = top - 0.12f;
  const float length = std::hypot(run, drop), angle = glm::degrees(std::atan2(drop, run));
  b.Push();
  b.Translate({x1 + run / 2, 0.12f + drop / 2 + 0.04f, 0});
  b.Rotate({0, 0, -angle});
  b.SetColor(chute);
  b.AddBox({length, 0.08f, 0.7f});
  b.SetColor(K::Shade(chute, 0.85f));
  for (float z : {-0.37f, 0.37f}) {
    b.Push();
    b.Translate({0, 0.1f, z});
    b.AddBox({length, 0.2f, 0.06f});
    b.Pop();
  }
  b.Pop();
  K::Box(b, chute, {hx - 0.45f, 0.06f, 0}, {0.6f, 0.12f, 0.7f});
}

void StreetFurniture::Wreck(MeshBuilder& b, const Vector3& box, const Color& paint) {
  const float w = box.x, l = box.z, h = box.y;
  const Color body = K::Mix(paint, kChar, 0.35f), burnt = K::Mix(paint, kChar, 0.7f);
  // Unlike Car, the main sizes follow the box. With h 1.5 the wheels get 0.375, the body goes up
  // to 0.93 and the cabin fills the rest exactly to h.
  const float wheel = std::min(0.38f, h * 0.25f);
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f})
      Axle(b, K::Rgb(0x1c1b1b), {x * (w / 2 - 0.2f), wheel, z * (l / 2 - 0.8f)}, wheel, 0.32f, 8);
  const float bodyTop = h * 0.62f;
  b.SetColor(body);
  b.Push();
  b.Translate({0, wheel * 0.7f + (bodyTop - wheel * 0.7f) / 2, 0});
  b.AddBeveledBox({w - 0.14f, bodyTop - wheel * 0.7f, l - 0.1f}, 0.08f);
  b.Pop();
  b.SetColor(burnt);
  b.Push();
  b.Translate({0, bodyTop + (h - bodyTop) / 2, -0.15f});
  b.AddBeveledBox({w - 0.4f, h - bodyTop, l * 0.48f}, 0.1f);
  b.Pop();
  // Blown-out windows and soot on the hood.
  const Color hole = K::Rgb(0x141313);
  const float cy = bodyTop + (h - bodyTop) * 0.5f;
  b.SetColor(hole);
  for (float s : {-1.0f, 1.0f})
    K::Panel(b, {s * (w / 2 - 0.19f), cy, -0.15f}, {s, 0, 0}, l * 0.38f, (h - bodyTop) * 0.6f);
  K::Panel(b, {0, cy, -0.15f - l * 0.24f - 0.01f}, {0, 0, -1}, w - 0.6f, (h - bodyTop) * 0.6f);
  K::Panel(b, {0, cy, -0.15f + l * 0.24f + 0.01f}, {0, 0, 1}, w - 0.6f, (h - bodyTop) * 0.6f);
  b.SetColor(kChar);
  K::Patch(b, -w * 0.3f, -l / 2 + 0.3f, w * 0.25f, -l * 0.22f, bodyTop + 0.005f);
  b.SetColor(K::Rgb(0x8a4a26));
  K::Patch(b, -w * 0.1f, l * 0.2f, w * 0.32f, l / 2 - 0.35f, bodyTop + 0.005f);
}

void StreetFurniture::Awning(MeshBuilder& b, const Vector2& size, float height, const Color& stripes) {
  const float hx = size.x / 2, hz = size.y / 2, drop = 0.35f;
  for (float x : {-hx + 0.08f, hx - 0.08f})
    for (float z : {-hz + 0.08f, hz - 0.08f})
      K::Box(b, K::Rgb(0x6b4a32), {x, (height - 0.1f) / 2, z}, {0.08f, height - 0.1f, 0.08f});
  // Stripes running front to back, the front edge lower.
  const float angle = glm::degrees(std::atan2(drop, 2 * hz));
  // Whole stripes only: the width is divided by 0.45 and rounded, and the stripes are then sized
  // to fill it. A width of 3 gives 7 stripes of about 0.43.
  const int n = std::max(3, static_cast<int>(std::round(size.x / 0.45f)));
  const float sw = size.x / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    const Color c = i % 2 ? kWhite : stripes;
    const float x = -hx + sw * (static_cast<float>(i) + 0.5f);
    b.SetColor(c);
    b.Push();
    // Turning about the middle at half the drop puts the back edge at height and the front edge,
    // on -z, 0.35 lower. The strip's length is the slope's, not the flat depth.
    b.Translate({x, height - drop / 2, 0});
    b.Rotate({-angle, 0, 0});
    b.AddBox({sw, 0.06f, std::hypot(2 * hz, drop)});
    b.Pop();
    K::Box(b, c, {x, height - drop - 0.12f, -hz + 0.03f}, {sw, 0.24f, 0.04f});
  }
}

void StreetFurniture::Stall(MeshBuilder& b, const Vector3& box, const Color& body, const Color& stripes) {
  const float hx = box.x / 2, hz = box.z / 2;
  const Color wood = K::Mix(body, kWood, 0.55f);
  K::Box(b, wood, {0, 0.5f, 0.1f}, {box.x - 0.2f, 1.0f, box.z - 0.4f});
  K::Box(b, body, {0, 0.45f, -hz + 0.25f}, {box.x - 0.1f, 0.9f, 0.1f});
  K::Box(b, K::Shade(wood, 1.15f), {0, 1.03f, 0.1f}, {box.x - 0.1f, 0.06f, box.z - 0.3f});
  // Crates of goods on the counter.
  const Color goods[] = {K::Rgb(0xe0523f), K::Rgb(0xf2c230), K::Rgb(0x7cbf4a), K::Rgb(0xf08a3c)};
  // At least two, because the spacing below divides by crates - 1. A box 3 wide gets three, at x
  // -1, 0 and 1.
  const int crates = std::max(2, static_cast<int>(box.x / 0.8f));
  for (int i = 0; i < crates; ++i) {
    const float x = -hx + 0.5f + (box.x - 1.0f) * static_cast<float>(i) / static_cast<float>(crates - 1);
    K::Box(b, K::Shade(kWood, 1.2f), {x, 1.14f, -0.1f}, {0.55f, 0.16f, 0.5f});
    K::Box(b, goods[i % 4], {x, 1.26f, -0.1f}, {0.45f, 0.1f, 0.4f});
  }
  Awning(b, {box.x, box.z}, box.y, stripes);
}
