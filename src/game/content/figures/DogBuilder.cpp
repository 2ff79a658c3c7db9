/*
 * Assembles the dog from a tree of bones, hangs a box or cone mesh on them and records the bones
 * in the FigureRig that animation reads. Each mesh is modelled around its bone's origin, so
 * turning the bone swings the part about its joint. The submesh numbers chosen in the mesh
 * functions must match the order of the materials that Build passes with them. RegisterTemplate
 * makes Build available through Resources.
 */
#include "game/content/figures/DogBuilder.h"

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

MeshPtr BackMesh() {
  return ModelKit::CachedMesh("mesh/dog/back", [](MeshBuilder& b) {
    // The box covers z -0.3 to 1.0 from the hips, and the chest box begins at 1.15 - 0.55 = 0.6,
    // so the two overlap by 0.4 and no gap opens when the chest bends.
    b.Translate({0, 0.05f, 0.35f});
    b.AddBeveledBox({0.9f, 0.8f, 1.3f}, 0.22f);
  });
}

MeshPtr ChestMesh() {
  return ModelKit::CachedMesh("mesh/dog/chest", [](MeshBuilder& b) {
    b.Translate({0, 0.05f, -0.05f});
    b.AddBeveledBox({1.0f, 0.95f, 1.0f}, 0.26f);
    // Ribs showing through the torn fur on each side.
    b.SetSubMesh(1);
    for (float side : {-1.0f, 1.0f}) {
      for (int i = 0; i < 3; ++i) {
        b.Push();
        // The shift above is still in force, so this is relative to the chest box's centre. Its
        // side face lies at 0.5, and a rib 0.04 thick stands out by 0.02.
        b.Translate({side * 0.5f, 0.05f, -0.3f + 0.2f * static_cast<float>(i)});
        b.AddBox({0.04f, 0.5f, 0.07f});
        b.Pop();
      }
    }
  });
}

MeshPtr HeadMesh() {
  return ModelKit::CachedMesh("mesh/dog/head", [](MeshBuilder& b) {
    b.AddBeveledBox({0.78f, 0.72f, 0.75f}, 0.2f);
    b.Push();
    b.Translate({0, -0.12f, 0.5f});
    b.AddBeveledBox({0.48f, 0.38f, 0.5f}, 0.12f);
    b.Pop();
    // Dark ears, nose and mouth line.
    b.SetSubMesh(1);
    for (float side : {-1.0f, 1.0f}) {
      b.Push();
      b.Translate({side * 0.27f, 0.3f, -0.12f});
      // Applied after the translation, so the ear tilts about its own place; the sign of side
      // makes both ears lean outwards.
      b.Rotate({-15, 0, side * -20.0f});
      b.AddCone(0.17f, 0.02f, 0.42f, 4);
      b.Pop();
    }
    b.Push();
    b.Translate({0, -0.02f, 0.76f});
    b.AddBeveledBox({0.2f, 0.14f, 0.08f}, 0.04f);
    b.Pop();
    b.Push();
    b.Translate({0, -0.27f, 0.5f});
    // Slightly wider and longer than the muzzle (0.5 against 0.48, 0.52 against 0.5), so only a
    // thin dark line shows around it.
    b.AddBox({0.5f, 0.05f, 0.52f});
    b.Pop();
    // Teeth.
    b.SetSubMesh(2);
    for (float x : {-0.16f, 0.16f}) {
      b.Push();
      b.Translate({x, -0.25f, 0.7f});
      // Turns the cones upside down so that the teeth point downwards.
      b.Rotate({180, 0, 0});
      b.AddCone(0.045f, 0.0f, 0.12f, 4);
      b.Pop();
    }
    // Glowing eyes.
    b.SetSubMesh(3);
    for (float side : {-1.0f, 1.0f}) {
      b.Push();
      b.Translate({side * 0.2f, 0.1f, 0.38f});
      // The head's front face is at 0.375 and the eyes reach 0.40, enough to stand clear of the
      // fur.
      b.AddBox({0.14f, 0.09f, 0.04f});
      b.Pop();
    }
  });
}

MeshPtr LegMesh() {
  return ModelKit::CachedMesh("mesh/dog/leg", [](MeshBuilder& b) {
    b.Push();
    b.Translate({0, -0.45f, 0});
    b.AddBeveledBox({0.28f, 0.9f, 0.3f}, 0.08f);
    b.Pop();
    // The paw reaches down to -0.94. Front and back leg bones both rest 0.95 above the root, so
    // the soles end 0.01 above the ground.
    b.Translate({0, -0.84f, 0.06f});
    b.AddBeveledBox({0.34f, 0.2f, 0.42f}, 0.08f);
  });
}

MeshPtr TailMesh() {
  return ModelKit::CachedMesh("mesh/dog/tail", [](MeshBuilder& b) {
    // Lays the upright cone along -z, behind the dog; the Tail bone's 35-degree turn then lifts
    // it.
    b.Rotate({-90, 0, 0});
    b.AddCone(0.12f, 0.05f, 0.75f, 6);
  });
}

}  // namespace

GameObject& DogBuilder::Build(Transform* parent) {
  GameObject& root = GameObject::Create("Dog", parent);
  auto& rig = root.AddComponent<FigureRig>();
  // FigureAnimator reads this kind: a dog skips the throws and may walk.
  rig.kind = FigureRig::Kind::Dog;
  root.AddComponent<Animator>();
  root.AddComponent<FigureAnimator>();
  auto& shadow = root.AddComponent<BlobShadow>();
  shadow.size = {1.7f, 3.2f};
  shadow.height = 2.0f;
  shadow.softness = 0.45f;

  Transform& t = root.transform();
  Transform& hips = ModelKit::AddBone("Spine", t, {0, 1.05f, -0.6f});
  Transform& tail = ModelKit::AddBone("Tail", hips, {0, 0.15f, -0.5f}, {35, 0, 0});
  Transform& chest = ModelKit::AddBone("Spine2", hips, {0, 0.05f, 1.15f});
  Transform& head = ModelKit::AddBone("Head", chest, {0, 0.5f, 0.5f});
  Transform& fl = ModelKit::AddBone("Leg_FL", chest, {-0.36f, -0.15f, 0.1f});
  Transform& fr = ModelKit::AddBone("Leg_FR", chest, {0.36f, -0.15f, 0.1f});
  Transform& bl = ModelKit::AddBone("Leg_BL", hips, {-0.36f, -0.1f, -0.05f});
  Transform& br = ModelKit::AddBone("Leg_BR", hips, {0.36f, -0.1f, -0.05f});
  // The rig's bones must be filled in before FigureAnimator's Start runs, because it captures the
  // rest pose from them.
  rig.slots[static_cast<size_t>(CharSkin_Skeleton::Spine)] = &hips;
  rig.slots[static_cast<size_t>(CharSkin_Skeleton::Spine2)] = &chest;
  rig.slots[static_cast<size_t>(CharSkin_Skeleton::Head)] = &head;
  // Front left, front right, back left, back right, the same order as the leg list in DogPoses.
  rig.legs = {&fl, &fr, &bl, &br};
  rig.tail = &tail;

  // A copy of the material, so each dog has its own fur, shared by its body, chest, head and legs;
  // a change to it does not reach other dogs.
  auto fur = std::make_shared<Material>(*ModelKit::Opaque("mat/dog/fur", ModelKit::Hex(0x8C7A5E), 0.1f));
  MaterialPtr dark = ModelKit::Opaque("mat/dog/dark", ModelKit::Hex(0x4A3C32), 0.1f);
  MaterialPtr bone = ModelKit::Opaque("mat/dog/bone", ModelKit::Hex(0xEDE6D2), 0.3f);
  MaterialPtr eyes = ModelKit::Opaque("mat/dog/eyes", ModelKit::Hex(0xFF3B30), 0.9f);
  rig.body = &ModelKit::AddBodyPart("Body", hips, BackMesh(), {fur});
  ModelKit::AddBodyPart("ChestMesh", chest, ChestMesh(), {fur, bone});
  ModelKit::AddBodyPart("HeadMesh", head, HeadMesh(), {fur, dark, bone, eyes});
  for (Transform* leg : {&fl, &fr, &bl, &br}) ModelKit::AddBodyPart("LegMesh", *leg, LegMesh(), {fur});
  ModelKit::AddBodyPart("TailMesh", tail, TailMesh(), {dark});
  return root;
}

void DogBuilder::RegisterTemplate() {
  // The written return type matters: without it the lambda would return a GameObject by value
  // instead of the reference.
  Resources::Register("Models/Dog", [](Transform* parent) -> GameObject& { return Build(parent); });
}
