/*
 * Changes what a figure wears by hanging models on the bones its FigureRig names and by switching
 * or tinting the meshes it already has. Slot parts and the weapon are remembered separately, so
 * undressing leaves the weapon in the hand. DressSkin clears the slots before it attaches
 * anything, so a boss hat has to go on after the skin.
 */
#include "game/content/figures/FigureDresser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/TextureLibrary.h"
#include "game/characters/FigureRig.h"
#include "game/characters/Obj_3D.h"

namespace {

// Accepts null, so callers can pass an empty slot. Hiding at once keeps the old part from showing
// beside its replacement for the rest of the frame.
void Retire(GameObject* go) {
  if (!go) return;
  // Hidden now, gone at the end of the frame.
  go->SetActive(false);
  Destroy(go);
}

}  // namespace

FigureDresser& FigureDresser::Of(FigureRig& rig) {
  if (auto* d = rig.GetComponent<FigureDresser>()) return *d;
  return rig.gameObject().AddComponent<FigureDresser>();
}

// Dereferenced unchecked: the dresser must sit on the same object as the rig, which Of ensures.
FigureRig& FigureDresser::rig() const { return *GetComponent<FigureRig>(); }

void FigureDresser::TakeOff(CharSkin_Skeleton slot) {
  auto& ref = parts_[static_cast<size_t>(slot)];
  Retire(ref.get());
  ref.reset();
}

void FigureDresser::Undress() {
  // Starts at 1, so entry 0 is not touched.
  for (size_t i = 1; i < parts_.size(); ++i) TakeOff(static_cast<CharSkin_Skeleton>(i));
  if (SkinnedMeshRenderer* pants = rig().pantsMesh.get()) pants->SetEnabled(false);
}

GameObject* FigureDresser::Attach(CharSkin_Skeleton slot, const std::string& model, const Vector3& pos,
                                  const Vector3& euler, float scale, const std::string& texture) {
  Transform* bone = rig().Slot(slot);
  if (!bone) {
    Log::Warning("FigureDresser: the figure has no " + std::string(EnumName(slot)) + " bone for " + model);
    return nullptr;
  }
  // Comes after the bone check but before loading, so an unknown model leaves the slot empty, not
  // wearing the old part.
  TakeOff(slot);
  GameObject* go = Resources::Instantiate("Models/" + model, bone);
  if (!go) return nullptr;
  Transform& t = go->transform();
  t.SetLocalPosition(pos);
  t.SetLocalEulerAngles(euler);
  t.SetLocalScale(Vector3(scale));
  // An empty name keeps the model's own textures. A model without an Obj_3D mesh still goes on,
  // just untextured by this call.
  if (!texture.empty()) {
    if (auto* obj = go->GetComponent<Obj_3D>(); obj && obj->mesh3D) {
      TexturePtr tex = TextureLibrary::Current().Find(texture);
      for (const MaterialPtr& m : obj->mesh3D->materials()) m->SetMainTexture(tex);
    }
  }
  parts_[static_cast<size_t>(slot)] = go;
  return go;
}

void FigureDresser::DressSkin(const Data_CharSkin* skin) {
  Undress();
  if (!skin) return;
  for (const CharSkin_Component& c : skin->listComponent) {
    if (c.isSkinMesh) {
      // Only the hips carry a mesh of their own that a skin switches on.
      SkinnedMeshRenderer* mesh = c.skeleton == CharSkin_Skeleton::Pants ? rig().pantsMesh.get() : nullptr;
      if (!mesh) continue;
      mesh->SetEnabled(true);
      TexturePtr tex = TextureLibrary::Current().Find(c.texture);
      for (const MaterialPtr& m : mesh->materials()) m->SetMainTexture(tex);
      continue;
    }
    // If two components name the same slot, the later one replaces the earlier.
    Attach(c.skeleton, c.obj_3D, c.pos_Skin, c.rot_Skin, c.sca_Skin, c.texture);
  }
}

void FigureDresser::RemoveWeapon() {
  Retire(weapon_.get());
  weapon_.reset();
}

GameObject* FigureDresser::PutWeapon(const WeaponData& weapon, int skinIndex) {
  RemoveWeapon();
  Transform* hand = rig().rightHandContainer.get();
  if (!hand) return nullptr;
  GameObject* go = Resources::Instantiate("Models/" + weapon.rightHandObject, hand);
  if (!go) return nullptr;
  weapon_ = go;
  // An index outside the list, such as -1, is allowed and leaves the weapon in the model's own
  // look.
  if (skinIndex < 0 || skinIndex >= static_cast<int>(weapon.listSkin.size())) return go;
  const WeaponSkinData& skin = weapon.listSkin[static_cast<size_t>(skinIndex)];
  auto* obj = go->GetComponent<Obj_3D>();
  if (!obj || !obj->mesh3D) return go;
  TexturePtr tex = TextureLibrary::Current().Find(skin.texture);
  const auto& materials = obj->mesh3D->materials();
  // Stops at the shorter list: with three materials and two colours, the third material keeps both
  // its colour and its texture.
  for (size_t i = 0; i < materials.size() && i < skin.listColor.size(); ++i) {
    obj->SetColor(i, skin.listColor[i]);
    materials[i]->SetMainTexture(tex);
  }
  return go;
}

GameObject* FigureDresser::PutBossHat(const Data_Boss& boss) {
  return Attach(CharSkin_Skeleton::Head, boss.mesh_Hat, boss.pos_Hat, boss.rot_Hat, boss.sca_Hat, {});
}

void FigureDresser::SetBodyLook(const Color& color, TexturePtr texture) {
  SkinnedMeshRenderer* body = rig().body.get();
  if (!body) return;
  // The body material is shared by every part of this figure.
  if (Material* m = body->material()) {
    m->SetColor(color);
    // Set even when null, so a texture from an earlier call does not linger under the new colour.
    m->SetMainTexture(std::move(texture));
  }
}
