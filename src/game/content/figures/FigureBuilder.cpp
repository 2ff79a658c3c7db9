/*
 * Builds the human and zombie figures from code: a tree of bones under a root, generated meshes
 * hung on the bones, and materials that decide which parts change colour together. BuildFigure
 * does the work for both kinds, steered by a Style; the mesh functions above it supply the shapes,
 * and the torso outline they share also sizes the clothes. It fills the FigureRig as it goes, and
 * that rig is how the animator and the dresser find bones and meshes later. RegisterTemplates puts
 * both builders into Resources under model names.
 */
#include "game/content/figures/FigureBuilder.h"

#include <memory>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/Resources.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/characters/FigureRig.h"
#include "game/content/figures/FigureAnimator.h"
#include "game/content/models/ModelKit.h"

namespace {

// The zombie flag does more than tint: it picks the meshes, the rig kind, the hunched rest turns
// and the material split. The name goes on the root object and also into the material keys, so
// each style needs its own.
struct Style {
  const char* name;
  Color skin;
  Color eyes;
  bool zombie;
};

// The rounded body, in the chest's space: hips at y = -0.65, bottom at -1.32.
const std::vector<Vector2>& TorsoProfile() {
  // Each point is radius, then height. Heights must keep rising, because TorsoRadius searches the
  // pairs in order, and both ends have radius 0 so that the lathe closes on the axis.
  static const std::vector<Vector2> p = {{0.0f, -1.32f},  {0.40f, -1.28f}, {0.58f, -1.12f}, {0.66f, -0.85f},
                                         {0.68f, -0.45f}, {0.64f, -0.05f}, {0.56f, 0.28f},  {0.42f, 0.50f},
                                         {0.22f, 0.62f},  {0.0f, 0.65f}};
  return p;
}

// Radius of the body at height y (chest space), read off the profile.
float TorsoRadius(float y) {
  const auto& p = TorsoProfile();
  // Linear between neighbouring points. For y = -0.42 the pair is -0.45 and -0.05, t is 0.03 /
  // 0.40 = 0.075, and the radius is 0.68 - 0.04 * 0.075 = 0.677. A height outside -1.32 to 0.65
  // matches no pair and gives 0.
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    if (y >= p[i].y && y <= p[i + 1].y) {
      float t = (y - p[i].y) / std::max(1e-6f, p[i + 1].y - p[i].y);
      return p[i].x + (p[i + 1].x - p[i].x) * t;
    }
  }
  return 0.0f;
}

// A shell just outside the body between two heights (chest space).
std::vector<Vector2> Shell(float from, float to, float gap, int steps) {
  // Gives steps + 1 points with both ends included, so steps must be at least 1. Both heights
  // should lie within the profile; beyond it the radius falls to the bare gap.
  std::vector<Vector2> out;
  for (int i = 0; i <= steps; ++i) {
    float y = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    out.push_back({TorsoRadius(y) + gap, y});
  }
  return out;
}

MeshPtr TorsoMesh(bool zombie) {
  // The lambda builds a different shape for each kind, so the two need separate cache names.
  return ModelKit::CachedMesh(zombie ? "mesh/figure/torso_zombie" : "mesh/figure/torso", [zombie](MeshBuilder& b) {
    // A zombie's skin is its second part: its first, the torn clothes, takes
    // the colour each zombie wears, and the skin stays a rotten green.
    if (zombie) b.SetSubMesh(1);
    b.AddLathe(TorsoProfile(), 12);
    if (!zombie) return;
    // Torn shirt and shorts: shells over the body with ragged flaps at the hems.
    b.SetSubMesh(0);
    // The shirt ends at -0.42 and the shorts below start at -0.62, which leaves a band of skin
    // showing between them.
    b.AddLathe(Shell(-0.42f, 0.36f, 0.035f, 6), 12);
    for (int i = 0; i < 12; i += 2) {
      if (i == 4) continue;  // a gap in the tatters
      float a = 360.0f * static_cast<float>(i) / 12.0f + 8.0f;
      b.Push();
      b.Rotate({0, a, 0});
      // Placed on the shirt's lower edge, 0.02 out from the body where the shirt is 0.035 out, so
      // the flap's root is tucked under the hem.
      b.Translate({0, -0.42f, TorsoRadius(-0.42f) + 0.02f});
      b.Rotate({90, 0, 0});
      // With i = 4 skipped, flaps 0 and 8 are long and 2, 6 and 10 are short.
      float len = (i % 4 == 0) ? 0.22f : 0.14f;
      b.AddPrism({{-0.13f, 0.0f}, {0.13f, 0.0f}, {0.0f, len}}, 0.04f);
      b.Pop();
    }
    b.AddLathe(Shell(-1.25f, -0.62f, 0.035f, 5), 12);
  });
}

MeshPtr HeadMesh(bool zombie) {
  return ModelKit::CachedMesh(zombie ? "mesh/figure/head_zombie" : "mesh/figure/head", [zombie](MeshBuilder& b) {
    b.Push();
    b.Scale({1.0f, 0.94f, 1.0f});
    b.AddSphere(0.8f, 14, 9);
    b.Pop();
    // Eyes on the front (+z), then small glints (sub-mesh 2) that give them life.
    b.SetSubMesh(1);
    for (float side : {-1.0f, 1.0f}) {
      b.Push();
      b.Translate({side * 0.27f, zombie ? 0.05f : 0.1f, 0.72f});
      b.Scale(zombie ? Vector3(0.11f, 0.09f, 0.07f) : Vector3(0.09f, 0.13f, 0.07f));
      b.AddSphere(1.0f, 8, 5);
      b.Pop();
    }
    if (zombie) {
      // A stitched mouth.
      b.Push();
      // Still in sub-mesh 1, so the mouth shares the eyes' material. The zombie head stops at two
      // sub-meshes, which is why it gets no glint material in BuildFigure.
      b.Translate({0.0f, -0.28f, 0.70f});
      b.Rotate({-20, 0, 0});
      b.AddBox({0.34f, 0.04f, 0.06f});
      for (float x : {-0.11f, 0.0f, 0.11f}) {
        b.Push();
        b.Translate({x, 0, 0});
        b.AddBox({0.03f, 0.12f, 0.06f});
        b.Pop();
      }
      b.Pop();
      return;
    }
    b.SetSubMesh(2);
    for (float side : {-1.0f, 1.0f}) {
      b.Push();
      // Both glints shift by +0.03 instead of mirroring, landing at x = -0.24 and 0.30, as if lit
      // from one side. The eyes reach z = 0.79, so at 0.785 about half of each glint stands out.
      b.Translate({side * 0.27f + 0.03f, 0.16f, 0.785f});
      b.AddSphere(0.035f, 6, 4);
      b.Pop();
    }
  });
}

MeshPtr HandMesh() {
  return ModelKit::CachedMesh("mesh/figure/hand", [](MeshBuilder& b) { b.AddSphere(0.27f, 10, 6); });
}

MeshPtr FootMesh() {
  return ModelKit::CachedMesh("mesh/figure/foot", [](MeshBuilder& b) {
    b.Translate({0.0f, 0.0f, 0.07f});
    b.AddBeveledBox({0.44f, 0.32f, 0.62f}, 0.12f);
  });
}

// The hip shell a set's pants texture goes on (Pants space, hips at 0).
MeshPtr PantsShellMesh() {
  return ModelKit::CachedMesh("mesh/figure/pants_shell", [](MeshBuilder& b) {
    std::vector<Vector2> p = {{0.0f, -0.70f}};
    // The chest sits 0.65 above the hips, so adding 0.65 turns chest heights into Pants heights:
    // -1.28 becomes -0.63 and -0.55 becomes 0.10. The points before and after close the bottom and
    // fold the top rim inward.
    for (Vector2 v : Shell(-1.28f, -0.55f, 0.03f, 6)) p.push_back({v.x, v.y + 0.65f});
    p.push_back({0.45f, 0.10f});
    b.AddLathe(p, 12);
  });
}

GameObject& BuildFigure(Transform* parent, const Style& style) {
  GameObject& root = GameObject::Create(style.name, parent);
  auto& rig = root.AddComponent<FigureRig>();
  rig.kind = style.zombie ? FigureRig::Kind::Zombie : FigureRig::Kind::Human;
  root.AddComponent<Animator>();
  root.AddComponent<FigureAnimator>();
  auto& shadow = root.AddComponent<BlobShadow>();
  shadow.size = {2.3f, 2.3f};
  shadow.height = 4.0f;
  shadow.softness = 0.45f;

  Transform& t = root.transform();
  Transform& spine = ModelKit::AddBone("Spine", t, {0, 1.25f, 0});
  Transform& pants = ModelKit::AddBone("Pants", spine, {0, 0, 0});
  Transform& spine2 =
      ModelKit::AddBone("Spine2", spine, {0, 0.65f, 0}, style.zombie ? Vector3(18, 0, 0) : Vector3(0.0f));
  Transform& head = ModelKit::AddBone("Head", spine2, {0, 1.3f, 0}, style.zombie ? Vector3(8, 0, 6) : Vector3(0.0f));
  // Added to the chest's lean of 18, this leaves the zombie's left arm at -60 and the right at
  // -50, so the two do not reach out level. The zombie poses add small turns to this rest pose and
  // rely on it.
  const Vector3 reach = style.zombie ? Vector3(-78, 0, 0) : Vector3(0.0f);
  Transform& lShoulder = ModelKit::AddBone("L_Shoulder", spine2, {-0.64f, 0.3f, 0});
  Transform& lArm = ModelKit::AddBone("L_Arm", lShoulder, {0, 0, 0}, reach);
  Transform& lFore = ModelKit::AddBone("L_ForeArm", lArm, {-0.12f, -0.4f, 0});
  Transform& lHand = ModelKit::AddBone("L_Hand", lFore, {-0.1f, -0.42f, 0.05f});
  Transform& rShoulder = ModelKit::AddBone("r_Shoulder", spine2, {0.64f, 0.3f, 0});
  Transform& rArm =
      ModelKit::AddBone("r_Arm", rShoulder, {0, 0, 0}, reach + Vector3(style.zombie ? 10.0f : 0.0f, 0, 0));
  Transform& rFore = ModelKit::AddBone("r_ForeArm", rArm, {0.12f, -0.4f, 0});
  Transform& rHand = ModelKit::AddBone("R_Hand", rFore, {0.1f, -0.42f, 0.05f});
  Transform& container = ModelKit::AddBone("rightHandContainer", rHand, {0, 0, 0}, {8, 0, -20});
  // The feet hang from the root, not the hips, so moving the spine does not drag them along. The
  // pose code still counts them as moving with the hips and works out their place itself.
  Transform& lFoot = ModelKit::AddBone("L_Foot", t, {-0.36f, 0.17f, 0});
  Transform& rFoot = ModelKit::AddBone("R_Foot", t, {0.36f, 0.17f, 0});

  // FigureDresser looks bones up by this enum. The right arm's upper bones and the weapon holder
  // go into named fields of the rig instead.
  auto slot = [&](CharSkin_Skeleton s, Transform& bone) { rig.slots[static_cast<size_t>(s)] = &bone; };
  slot(CharSkin_Skeleton::Head, head);
  slot(CharSkin_Skeleton::Pants, pants);
  slot(CharSkin_Skeleton::L_Hand, lHand);
  slot(CharSkin_Skeleton::Spine2, spine2);
  slot(CharSkin_Skeleton::L_Foot, lFoot);
  slot(CharSkin_Skeleton::R_Foot, rFoot);
  slot(CharSkin_Skeleton::Spine, spine);
  slot(CharSkin_Skeleton::R_Hand, rHand);
  slot(CharSkin_Skeleton::L_Shoulder, lShoulder);
  slot(CharSkin_Skeleton::L_Arm, lArm);
  slot(CharSkin_Skeleton::L_ForeArm, lFore);
  rig.r_Shoulder = &rShoulder;
  rig.r_Arm = &rArm;
  rig.r_ForeArm = &rFore;
  rig.rightHandContainer = &container;

  // One body material per figure, shared by all its parts, so one colour
  // (or one skin texture) dresses the whole figure.
  const std::string key = std::string("mat/figure/") + style.name;
  // Copied, so that recolouring this figure leaves the material kept under that key, and other
  // figures, alone.
  auto body = std::make_shared<Material>(*ModelKit::Opaque(key + "/body", style.skin, 0.18f));
  MaterialPtr eyes = ModelKit::Opaque(key + "/eyes", style.eyes, 0.6f);
  MaterialPtr glint = ModelKit::Opaque("mat/figure/glint", Color(1.0f), 0.8f);

  // The zombie's body material (the one a character's colour goes on) is its
  // clothes; its skin is a material of its own, the same rotten green on all.
  MaterialPtr skin = body;
  if (style.zombie) {
    body->SetColor(ModelKit::Hex(0x6B5B8E));
    skin = ModelKit::Opaque(key + "/skin", style.skin, 0.18f);
  }
  // List order must match the sub-mesh numbers used in TorsoMesh and HeadMesh: clothes 0 and skin
  // 1 on the zombie torso; skin 0, eyes 1 and glint 2 on the head.
  std::vector<MaterialPtr> torsoMaterials = {body};
  if (style.zombie) torsoMaterials.push_back(skin);
  rig.body = &ModelKit::AddBodyPart("Body", spine2, TorsoMesh(style.zombie), torsoMaterials);
  std::vector<MaterialPtr> headMaterials = {skin, eyes};
  if (!style.zombie) headMaterials.push_back(glint);
  ModelKit::AddBodyPart("HeadMesh", head, HeadMesh(style.zombie), headMaterials);
  for (Transform* hand : {&lHand, &rHand}) ModelKit::AddBodyPart("HandMesh", *hand, HandMesh(), {skin});
  for (Transform* foot : {&lFoot, &rFoot}) ModelKit::AddBodyPart("FootMesh", *foot, FootMesh(), {body});

  auto& pantsMesh =
      ModelKit::AddBodyPart("PantsMesh", pants, PantsShellMesh(), {ModelKit::Opaque("mat/figure/pants", Color(1.0f))});
  // Hidden until a skin with a mesh for the Pants slot switches it on in FigureDresser::DressSkin.
  pantsMesh.SetEnabled(false);
  rig.pantsMesh = &pantsMesh;
  return root;
}

}  // namespace

GameObject& FigureBuilder::BuildHuman(Transform* parent) {
  return BuildFigure(parent, {"Figure", ModelKit::Hex(0x3D8FD6), ModelKit::Hex(0x2A2238), false});
}

GameObject& FigureBuilder::BuildZombie(Transform* parent) {
  return BuildFigure(parent, {"Zombie", ModelKit::Hex(0x8DB36B), ModelKit::Hex(0xF2E7A0), true});
}

// Gives 0 outside the body's heights, so clothes that reach past them need a radius of their own
// there.
float FigureBuilder::BodyRadius(float y) { return TorsoRadius(y); }

void FigureBuilder::RegisterTemplates() {
  Resources::Register("Models/Figure", [](Transform* parent) -> GameObject& { return BuildHuman(parent); });
  Resources::Register("Models/Zombie", [](Transform* parent) -> GameObject& { return BuildZombie(parent); });
}
