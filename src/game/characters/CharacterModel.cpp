/*
 * Dresses a figure by hanging copies of catalogue models on its bones. The figure has to be bound
 * first, because the dressing calls rely on the hand container and slots it fills. Weapon, skin
 * parts and boss hat are all made by Spawn, and the handles kept in weapon and in each slot let a
 * later call remove them. Catalogue data comes from the current GameManager; a mismatch is logged
 * and answered with a fallback. The hat shares the head slot with the skin, so SetBossModel has to
 * follow SetSkinModel, which would otherwise take the hat off again.
 */
#include "game/characters/CharacterModel.h"

#include <algorithm>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/TextureLibrary.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/FigureRig.h"
#include "game/characters/Obj_3D.h"
#include "game/match/GameManager.h"

namespace {

// Accepts null. Hiding matters because the replacement is usually spawned in the same frame and
// both would show together.
void Retire(GameObject* go) {
  if (!go) return;
  // Hidden now, gone at the end of the frame.
  go->SetActive(false);
  Destroy(go);
}

// The colour a bot's weapon material takes on the custom skin: the bright
// material may take any palette colour, the others only the first half.
Color BotWeaponColour(const std::vector<Color>& palette, bool bright) {
  // Needs a palette with entries, which SetWeaponModel checks first. With ten colours the bright
  // material draws from indices 0 to 9 and the others from 0 to 4.
  const int n = static_cast<int>(palette.size());
  const int r = Random::Range(0, bright ? n : n / 2);
  return palette[static_cast<size_t>(r)];
}

}  // namespace

void CharacterModel::WarnOnce(const std::string& text) {
  // The insert is both test and record: it reports true only for a text not seen before. The whole
  // text is the key, so the same complaint about another id is still logged.
  if (warned_.insert(text).second) Log::Warning(text);
}

void CharacterModel::Awake() {
  // A hand container or any filled slot means someone has already bound this model, and binding
  // again would overwrite their choices.
  if (rightHandContainer) return;
  for (const SkinModel& slot : listSkinModel) {
    if (slot.tran_Container) return;
  }
  // A model without a figure (built by hand) is bound by whoever built it.
  if (GetComponent<FigureRig>() || gameObject().GetComponentInChildren<FigureRig>(true)) BindFigure();
}

void CharacterModel::BindFigure() {
  FigureRig* rig = GetComponent<FigureRig>();
  if (!rig) rig = gameObject().GetComponentInChildren<FigureRig>(true);
  if (!rig) {
    Log::Warning("CharacterModel: no figure rig on " + gameObject().name);
    return;
  }
  TempAnimator = rig->GetComponent<Animator>();
  figureRig = rig;
  rightHandContainer = rig->rightHandContainer;
  // The array position is the enum value, which lets SetSkinModel index the slots directly by a
  // component's skeleton. The rig's slots must therefore keep the same order.
  for (size_t i = 0; i < listSkinModel.size(); ++i) {
    SkinModel& slot = listSkinModel[i];
    const auto skeleton = static_cast<CharSkin_Skeleton>(i);
    slot.skeleton = skeleton;
    slot.tran_Container = rig->slots[i];
    // Only the hips carry a mesh of their own that a skin switches on.
    const bool pants = skeleton == CharSkin_Skeleton::Pants && rig->pantsMesh;
    slot.isSkinMesh = pants;
    // Other slots get an empty reference, so a skin-mesh component aimed at them is skipped.
    slot.skinMesh3D = pants ? rig->pantsMesh : Ref<SkinnedMeshRenderer>();
  }
}

Vector3 CharacterModel::RightHandPosition() const {
  if (FigureRig* rig = figureRig.get()) rig->PoseBones();
  return rightHandContainer->position();
}

Obj_3D* CharacterModel::Spawn(const std::string& modelName, Transform* parent, const Vector3& pos, const Vector3& euler,
                              float scale) {
  // No name simply means nothing to wear, so it passes without a warning, unlike a missing bone.
  if (modelName.empty()) return nullptr;
  if (!parent) {
    WarnOnce("CharacterModel: " + gameObject().name + " has no bone to hang " + modelName + " on");
    return nullptr;
  }
  GameObject* go = Resources::Instantiate(ModelPath(modelName), parent);
  if (!go) return nullptr;
  Transform& t = go->transform();
  t.SetLocalPosition(pos);
  t.SetLocalEulerAngles(euler);
  t.SetLocalScale(Vector3(scale));
  go->SetActive(true);
  Obj_3D* obj = go->GetComponent<Obj_3D>();
  if (!obj) {
    // Every part needs one to be tracked and recoloured; give a bare model
    // one over its first renderer, keeping the colours it came with.
    obj = &go->AddComponent<Obj_3D>();
    obj->mesh3D = go->GetComponentInChildren<MeshRenderer>(true);
    if (obj->mesh3D) {
      // A missing material still adds a white entry, keeping each colour at the index of its
      // material.
      for (const MaterialPtr& m : obj->mesh3D->sharedMaterials) obj->listColor.push_back(m ? m->color() : Color(1.0f));
    }
  }
  return obj;
}

Obj_3D* CharacterModel::AddModel(const std::string& modelName, Transform* parent) {
  return Spawn(modelName, parent, Vector3(0.0f), Vector3(0.0f), 1.0f);
}

void CharacterModel::SetWeaponModel(const std::string& rightHandModel, GameObject*, GameObject*, const Color&,
                                    int idGun, int idSkin, int idChar) {
  if (weapon) Retire(&weapon->gameObject());
  // Assigned even when the result is null, so weapon never keeps pointing at the retired model.
  weapon = AddModel(rightHandModel, rightHandContainer);
  Obj_3D* obj = weapon.get();
  if (!obj || !obj->mesh3D) return;

  GameManager* gm = GameManager::instance;
  if (!gm) {
    WarnOnce("CharacterModel: no match controller, the weapon keeps its own colours");
    return;
  }
  if (idGun < 0 || idGun >= static_cast<int>(gm->listWeapon.size())) {
    WarnOnce("CharacterModel: weapon " + std::to_string(idGun) +
             " is not in the catalogue; its model keeps its own colours");
    return;
  }
  const WeaponData& data = gm->listWeapon[static_cast<size_t>(idGun)];
  if (data.listSkin.empty()) {
    WarnOnce("CharacterModel: weapon " + data.keyID + " has no skins; its model keeps its own colours");
    return;
  }
  const int lastSkin = static_cast<int>(data.listSkin.size()) - 1;
  if (idSkin < 0 || idSkin > lastSkin) {
    WarnOnce("CharacterModel: weapon " + data.keyID + " has no skin " + std::to_string(idSkin) + "; using skin " +
             std::to_string(std::clamp(idSkin, 0, lastSkin)));
    // With four skins, id 7 becomes 3 and id -2 becomes 0.
    idSkin = std::clamp(idSkin, 0, lastSkin);
  }
  const WeaponSkinData& skin = data.listSkin[static_cast<size_t>(idSkin)];
  // Decided after the clamp, so a bot whose skin id was -1 lands on skin 0 and draws random
  // colours too.
  const bool randomColours = idChar != 0 && idSkin == 0 && !gm->listColors_SkinCustom.empty();
  const TexturePtr texture = TextureLibrary::Current().Find(skin.texture);

  const std::vector<MaterialPtr>& materials = obj->mesh3D->materials();
  // Each material draws its own random colour. Otherwise a skin listing two colours on a model
  // with three materials sets 0 and 1 and warns about 2, which still receives the texture.
  for (size_t i = 0; i < materials.size(); ++i) {
    if (randomColours) {
      obj->SetColor(i, BotWeaponColour(gm->listColors_SkinCustom, static_cast<int>(i) == data.idMat_Bright));
    } else if (i < skin.listColor.size()) {
      obj->SetColor(i, skin.listColor[i]);
    } else {
      WarnOnce("CharacterModel: skin " + std::to_string(idSkin) + " of weapon " + data.keyID + " has no colour " +
               std::to_string(i) + "; that material keeps its own");
    }
    if (materials[i]) materials[i]->SetMainTexture(texture);
  }
}

// Spawned parts are destroyed, but a skin mesh belongs to the figure and is only switched off,
// ready for the next skin that uses it. A boss hat goes too, as it sits in the head slot.
void CharacterModel::Undress() {
  for (SkinModel& slot : listSkinModel) {
    if (slot.obj_3D) Retire(&slot.obj_3D->gameObject());
    slot.obj_3D.reset();
    if (slot.skinMesh3D) slot.skinMesh3D->SetEnabled(false);
  }
}

void CharacterModel::SetSkinModel(int idCharSkin, CharacterBase* charBase) {
  Undress();
  GameManager* gm = GameManager::instance;
  // Without a match controller the count is 0, so every id falls back to the plain body. Id 0 is
  // valid even then and raises no warning.
  const int count = gm ? static_cast<int>(gm->listCharSkin.size()) : 0;
  if (idCharSkin < 0 || idCharSkin >= count) {
    if (idCharSkin != 0) {
      WarnOnce("CharacterModel: character skin " + std::to_string(idCharSkin) +
               " is not in the catalogue; dressing the plain body");
    }
    idCharSkin = 0;
  }
  // Runs for skin 0 as well; returning before it would leave the body in the previous skin's
  // material.
  if (charBase) charBase->ChangeMaterial(false, idCharSkin);
  if (idCharSkin == 0 || !gm) return;

  for (const CharSkin_Component& c : gm->listCharSkin[static_cast<size_t>(idCharSkin)].listComponent) {
    const auto index = static_cast<size_t>(c.skeleton);
    // A bad slot costs only this component, and the rest of the skin is still put on.
    if (c.skeleton == CharSkin_Skeleton::None || index >= listSkinModel.size()) {
      WarnOnce("CharacterModel: character skin " + std::to_string(idCharSkin) + " names a slot the figure lacks");
      continue;
    }
    SkinModel& slot = listSkinModel[index];
    const TexturePtr texture = TextureLibrary::Current().Find(c.texture);
    if (c.isSkinMesh) {
      SkinnedMeshRenderer* mesh = slot.skinMesh3D.get();
      if (!mesh) continue;  // dogs and the like have no such mesh: nothing to show
      mesh->SetEnabled(true);
      for (const MaterialPtr& m : mesh->materials()) {
        if (m) m->SetMainTexture(texture);
      }
      continue;
    }
    Obj_3D* part = Spawn(c.obj_3D, slot.tran_Container, c.pos_Skin, c.rot_Skin, c.sca_Skin);
    if (!part) continue;
    slot.obj_3D = part;
    if (!part->mesh3D) continue;
    const std::vector<MaterialPtr>& materials = part->mesh3D->materials();
    for (size_t j = 0; j < materials.size(); ++j) {
      // The copy came with the template's colours; setting them gives it its
      // own materials, which the dead-colouring halves.
      if (j < part->listColor.size()) part->SetColor(j, part->listColor[j]);
      if (materials[j]) materials[j]->SetMainTexture(texture);
    }
  }
}

void CharacterModel::SetBossModel(int idBoss) {
  SkinModel& head = listSkinModel[static_cast<size_t>(CharSkin_Skeleton::Head)];
  if (idBoss < 0) {
    // Only hidden, not removed: the slot keeps the part until the next undressing or the next hat.
    if (head.obj_3D) head.obj_3D->gameObject().SetActive(false);
    return;
  }
  GameManager* gm = GameManager::instance;
  if (!gm || idBoss >= static_cast<int>(gm->listDataBoss.size())) {
    WarnOnce("CharacterModel: boss " + std::to_string(idBoss) + " is not in the catalogue; no hat");
    return;
  }
  const Data_Boss& boss = gm->listDataBoss[static_cast<size_t>(idBoss)];
  // The hat replaces whatever the skin put on the head. An unknown boss returned earlier, so in
  // that case the head keeps its part.
  if (head.obj_3D) Retire(&head.obj_3D->gameObject());
  head.obj_3D = Spawn(boss.mesh_Hat, head.tran_Container, boss.pos_Hat, boss.rot_Hat, boss.sca_Hat);
}
