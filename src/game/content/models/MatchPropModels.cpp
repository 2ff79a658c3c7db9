/*
 * Builds the match props as small object trees and registers a factory for each under its template
 * name. A factory creates the root, fetches meshes and materials from the shared cache by key, and
 * hangs renderers on it. The colour-carrying renderer is then tied to an Obj_3D, by Colourable
 * here or inside ModelKit::ColouredModel for the crown. Because the cache returns the first entry
 * made under a key, each mesh and material here needs a key of its own.
 */
#include "game/content/models/MatchPropModels.h"

#include <cmath>

#include "engine/core/Resources.h"
#include "engine/render/BlobShadow.h"
#include "game/characters/Obj_3D.h"
#include "game/content/models/ModelKit.h"
#include "game/content/models/ModelShapes.h"

namespace {

using S = ModelShapes;
constexpr float kPi = 3.14159265f;

// Adds a one-material child that casts no shadow, for the see-through and ground-hugging pieces.
MeshRenderer& Flat(const char* name, Transform* parent, MeshPtr mesh, MaterialPtr material) {
  MeshRenderer& r = ModelKit::AddMesh(name, parent, std::move(mesh), {std::move(material)});
  r.castShadows = false;
  return r;
}

// Makes `root` colourable through renderer `r`, whose one material is `colour`.
GameObject& Colourable(GameObject& root, MeshRenderer& r, const Color& colour) {
  // Obj_3D keeps a pointer to the renderer, so `r` has to live as long as `root`. The colour is
  // passed separately from the material, so the two must be changed together.
  auto& obj = root.AddComponent<Obj_3D>();
  obj.mesh3D = &r;
  obj.listColor = {colour};
  return root;
}

// Big enough to read on a 2-tall figure from the match camera 40 away: a
// gold band with five points over a red cap, which is what shows from above.
GameObject& Crown(Transform* parent) {
  return ModelKit::ColouredModel(
      "Crown", parent, {ModelKit::Hex(0xFFC107), ModelKit::Hex(0xE53935), ModelKit::Hex(0xFFF8E1)},
      [](MeshBuilder& b) {
        const float r = 0.64f, h = 0.42f;
        // The profile ends on the point it began with, which closes the band into a solid ring. It
        // flares from 0.64 at the foot to 0.71 at the top.
        b.AddLathe({{r - 0.07f, 0.0f}, {r, 0.0f}, {r + 0.07f, h}, {r, h}, {r - 0.07f, 0.0f}}, 16);
        for (int i = 0; i < 5; ++i) {
          b.Push();
          // Turning before moving carries each point out along its own heading, 72 degrees apart.
          // The radius r + 0.035 is the middle of the band's top edge, and starting 0.02 below h
          // sinks the cone into the band so no gap shows.
          b.Rotate({0, 72.0f * static_cast<float>(i), 0});
          b.Translate({0, h - 0.02f, r + 0.035f});
          b.AddCone(0.19f, 0.0f, 0.44f, 4);
          b.Pop();
        }
        b.SetSubMesh(1);
        // The cap starts at radius 0.59, within the band's thickness, and ends at radius 0, which
        // closes the top at y 0.64.
        b.AddLathe({{r - 0.05f, 0.04f}, {r - 0.06f, 0.3f}, {0.42f, 0.56f}, {0.0f, 0.64f}}, 14);
        for (int i = 0; i < 5; ++i) {
          b.Push();
          // The extra 36 degrees sets these balls halfway between the points. The 0.6 z scale acts
          // in the turned frame, so each is flattened along the outward direction and sits half
          // sunk in the band.
          b.Rotate({0, 72.0f * static_cast<float>(i) + 36.0f, 0});
          S::BallAt(b, {0, 0.2f, r + 0.06f}, 0.09f, {1.0f, 1.0f, 0.6f}, 6, 4);
          b.Pop();
        }
        b.SetSubMesh(2);
        for (int i = 0; i < 5; ++i) {
          b.Push();
          b.Rotate({0, 72.0f * static_cast<float>(i), 0});
          // The cones end at h - 0.02 + 0.44 = 0.84 and the balls are centred at 0.86 with radius
          // 0.07, so each one overlaps its tip.
          S::BallAt(b, {0, h + 0.44f, r + 0.035f}, 0.07f, Vector3(1.0f), 6, 4);
          b.Pop();
        }
      },
      0.7f);
}

GameObject& Energy(Transform* parent) {
  GameObject& root = GameObject::Create("Energy", parent);
  auto& shadow = root.AddComponent<BlobShadow>();
  shadow.size = {1.3f, 1.3f};
  shadow.height = 1.0f;
  MeshPtr pad = ModelKit::CachedMesh("mesh/energy/pad", [](MeshBuilder& b) {
    b.AddLathe({{0.62f, 0.0f}, {0.62f, 0.08f}, {0.5f, 0.16f}, {0.0f, 0.16f}}, 16);
    b.SetSubMesh(1);
    // Lifts the ring 0.005 above the pad's top at 0.16, so the two surfaces don't flicker. No Push
    // is needed, as the builder serves this mesh alone and nothing follows.
    b.Translate({0, 0.165f, 0});
    b.AddRing(0.32f, 0.44f, 16);
  });
  ModelKit::AddMesh("Pad", &root.transform(), pad,
                    {ModelKit::Opaque("mat/energy/pad", ModelKit::Hex(0x37474F), 0.3f),
                     ModelKit::Opaque("mat/energy/ring", ModelKit::Hex(0x00E5FF), 0.9f)});
  MeshPtr bolt = ModelKit::CachedMesh("mesh/energy/bolt", [](MeshBuilder& b) {
    // Large and thick, so it still reads as a bolt seen edge-on while it turns.
    b.Scale(Vector3(1.35f));
    S::Flat(b, {{0.08f, 0.5f}, {-0.26f, -0.04f}, {-0.02f, -0.04f}, {-0.12f, -0.5f}, {0.26f, 0.08f}, {0.02f, 0.08f}},
            0.18f);
  });
  MeshRenderer& boltR = ModelKit::AddMesh("Bolt", &root.transform(), bolt,
                                          {ModelKit::Opaque("mat/energy/bolt", ModelKit::Hex(0xFFE94D), 0.9f)});
  // The bolt mesh is centred on its own origin, so it turns about its middle. Scaled, it reaches
  // 0.5 * 1.35 = 0.675 each way and spans y 0.325 to 1.675, clear of the pad.
  boltR.transform().SetLocalPosition({0, 1.0f, 0});
  MeshPtr glow = ModelKit::CachedMesh("mesh/energy/glow", [](MeshBuilder& b) {
    b.smooth = true;
    b.AddSphere(0.72f, 12, 8);
  });
  MeshRenderer& glowR =
      Flat("Glow", &root.transform(), glow, ModelKit::Additive("mat/energy/glow", ModelKit::Hex(0x40C4FF, 0.22f)));
  // Shares the bolt's centre. The radius of 0.72 is a little more than the bolt's farthest corner,
  // about 0.69 away.
  glowR.transform().SetLocalPosition({0, 1.0f, 0});
  // Only the bolt is tied to the Obj_3D; pad, ring and glow keep their own colours.
  return Colourable(root, boltR, ModelKit::Hex(0xFFE94D));
}

GameObject& RangeCircle(Transform* parent) {
  GameObject& root = GameObject::Create("RangeCircle", parent);
  MeshPtr ring = ModelKit::CachedMesh("mesh/range/ring", [](MeshBuilder& b) {
    // Ring and fill meet at radius 0.92 but lie at 0.04 and 0.035, both just above the ground, so
    // neither shares a plane with the other.
    b.Translate({0, 0.04f, 0});
    b.AddRing(0.92f, 1.0f, 48);
  });
  MeshPtr fill = ModelKit::CachedMesh("mesh/range/fill", [](MeshBuilder& b) {
    b.Translate({0, 0.035f, 0});
    b.AddDisc(0.92f, 48);
  });
  Flat("Fill", &root.transform(), fill, ModelKit::Fade("mat/range/fill", Color(1.0f, 1.0f, 1.0f, 0.1f)));
  const Color colour = Color(1.0f, 1.0f, 1.0f, 0.6f);
  MeshRenderer& r = Flat("Ring", &root.transform(), ring, ModelKit::Fade("mat/range/ring", colour));
  return Colourable(root, r, colour);
}

GameObject& RangeCircleStrong(Transform* parent) {
  GameObject& root = GameObject::Create("RangeCircle_Strong", parent);
  MeshPtr fill = ModelKit::CachedMesh("mesh/range_strong/fill", [](MeshBuilder& b) {
    b.Translate({0, 0.035f, 0});
    b.AddDisc(0.9f, 48);
  });
  MeshPtr ring = ModelKit::CachedMesh("mesh/range_strong/ring", [](MeshBuilder& b) {
    // Here the fill (0.9) runs under the ring's inner edge (0.88), so the 0.01 height difference
    // is what keeps the overlap from flickering.
    b.Translate({0, 0.045f, 0});
    b.AddRing(0.88f, 1.0f, 48);
    // Ticks round the edge read as a charged ring.
    for (int i = 0; i < 12; ++i) {
      float a = 2.0f * kPi * static_cast<float>(i) / 12.0f;
      b.Push();
      // Tick centres lie at radius 0.8, and the matching turn points each tick's long side
      // outward. For i = 3, a is 90 degrees: the tick sits at x = 0.8 and covers 0.74 to 0.86,
      // just inside the ring.
      b.Translate({0.8f * std::sin(a), 0, 0.8f * std::cos(a)});
      b.Rotate({0, a * 180.0f / kPi, 0});
      b.AddQuad({-0.03f, 0, -0.06f}, {-0.03f, 0, 0.06f}, {0.03f, 0, 0.06f}, {0.03f, 0, -0.06f});
      b.Pop();
    }
  });
  Flat("Fill", &root.transform(), fill, ModelKit::Fade("mat/range_strong/fill", ModelKit::Hex(0xFFD54F, 0.28f)));
  const Color colour = ModelKit::Hex(0xFFB300, 0.8f);
  MeshRenderer& r = Flat("Ring", &root.transform(), ring, ModelKit::Fade("mat/range_strong/ring", colour));
  return Colourable(root, r, colour);
}

GameObject& TargetMarker(Transform* parent) {
  GameObject& root = GameObject::Create("TargetMarker", parent);
  MeshPtr mesh = ModelKit::CachedMesh("mesh/target", [](MeshBuilder& b) {
    b.Translate({0, 0.05f, 0});
    b.AddRing(0.72f, 0.88f, 32);
    for (int i = 0; i < 4; ++i) {
      b.Push();
      // The 45 degree offset puts the arrows on the diagonals. Their tips at 0.95 leave a gap of
      // 0.07 to the ring's outer edge.
      b.Rotate({0, 90.0f * static_cast<float>(i) + 45.0f, 0});
      // Arrow heads outside the ring pointing in at the target.
      b.AddTriangle({0.0f, 0.0f, 0.95f}, {-0.18f, 0.0f, 1.22f}, {0.18f, 0.0f, 1.22f});
      b.Pop();
    }
  });
  const Color colour = ModelKit::Hex(0xFF3D3D, 0.9f);
  MeshRenderer& r = Flat("Marker", &root.transform(), mesh, ModelKit::Fade("mat/target", colour));
  return Colourable(root, r, colour);
}

GameObject& ShieldBubble(Transform* parent) {
  GameObject& root = GameObject::Create("ShieldBubble", parent);
  MeshPtr mesh = ModelKit::CachedMesh("mesh/shield_bubble", [](MeshBuilder& b) {
    b.smooth = true;
    // The lift is in the mesh, so the object itself stays at the root's origin. The sphere spans y
    // -0.6 to 4.6 and dips below that origin.
    b.Translate({0, 2.0f, 0});
    b.AddSphere(2.6f, 20, 12);
  });
  const Color colour = ModelKit::Hex(0x80D8FF, 0.3f);
  MeshRenderer& r = Flat("Bubble", &root.transform(), mesh, ModelKit::Fade("mat/shield_bubble", colour));
  return Colourable(root, r, colour);
}

}  // namespace

void MatchPropModels::RegisterTemplates() {
  Resources::Register("Models/Crown", [](Transform* p) -> GameObject& { return Crown(p); });
  Resources::Register("Models/Energy", [](Transform* p) -> GameObject& { return Energy(p); });
  Resources::Register("Models/RangeCircle", [](Transform* p) -> GameObject& { return RangeCircle(p); });
  Resources::Register("Models/RangeCircle_Strong", [](Transform* p) -> GameObject& { return RangeCircleStrong(p); });
  Resources::Register("Models/TargetMarker", [](Transform* p) -> GameObject& { return TargetMarker(p); });
  Resources::Register("Models/ShieldBubble", [](Transform* p) -> GameObject& { return ShieldBubble(p); });
}
