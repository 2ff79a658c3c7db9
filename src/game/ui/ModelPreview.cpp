/*
 * Puts a weapon, a dressed figure or the parts of a skin on the stage of a ModelView. Each Show
 * method leaves at most one model, held in model_, and clears the earlier one before building
 * another. Weapons are the exception to rebuilding: asking for the same weapon again only
 * recolours the one already there. Weapons and skin parts hang under a scaled holder, which is
 * centred once all of it is in place, while the figure stands on the stage directly.
 */
#include "game/ui/ModelPreview.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/ModelView.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/Obj_3D.h"
#include "game/data/Data_CharSkin.h"
#include "game/match/GameManager.h"

namespace {

// The catalogue places shop models in canvas units; this many make a metre
// on the stage.
constexpr float kCanvasUnitsPerMetre = 170.0f;

// Moves `holder` so the middle of what it draws sits at the stage's centre,
// whatever the model's own origin (a knife's is at its grip).
void Centre(GameObject& holder, Transform& stage) {
  // Tells whether a box has been taken yet. The first one is copied whole, because merging it with
  // the zero start would draw the origin in: a span of 2 to 3 would become 0 to 3.
  bool any = false;
  Vector3 lo(0.0f), hi(0.0f);
  for (MeshRenderer* r : holder.GetComponentsInChildren<MeshRenderer>()) {
    Vector3 a, b;
    r->GetWorldBounds(a, b);
    lo = any ? glm::min(lo, a) : a;
    hi = any ? glm::max(hi, b) : b;
    any = true;
  }
  // With nothing drawn there is no middle, so the holder stays where it is.
  if (!any) return;
  // The bounds are in world space and the holder's position is local to the stage, so the middle
  // is converted before it is subtracted. This relies on the holder being a direct child of the
  // stage. A middle at x = 0.2 shifts the holder by -0.2.
  const Vector3 middle = stage.InverseTransformPoint((lo + hi) * 0.5f);
  holder.transform().SetLocalPosition(holder.transform().localPosition() - middle);
}

}  // namespace

// Finds or adds the ModelView on first use and remembers it. The methods below call this once
// before they use view_ directly.
ModelView* ModelPreview::view() {
  if (!view_) view_ = gameObject().GetComponent<ModelView>();
  if (!view_) view_ = &gameObject().AddComponent<ModelView>();
  return view_.get();
}

void ModelPreview::Clear() {
  if (model_) Destroy(model_.get());
  model_.reset();
  weapon_.reset();
  // Matches no valid weapon index, so the next ShowWeapon has to build its model.
  idWeapon_ = -1;
}

// Returns null when the id is out of range, there is no manager or view, or the model cannot be
// loaded; an invalid request also empties the stage.
Obj_3D* ModelPreview::ShowWeapon(int idWeapon, int idSkin) {
  GameManager* gm = GameManager::instance;
  if (!gm || idWeapon < 0 || idWeapon >= static_cast<int>(gm->listWeapon.size()) || !view()) {
    Clear();
    return nullptr;
  }
  const WeaponData& data = gm->listWeapon[static_cast<size_t>(idWeapon)];
  // Both tests matter: the id alone could match while the model itself is gone.
  if (!weapon_ || idWeapon_ != idWeapon) {
    Clear();
    GameObject& holder = GameObject::Create("weapon", view_->stage());
    // Lets the catalogue's offsets be used unchanged below: 170 units under this holder measure
    // one unit on the stage.
    holder.transform().SetLocalScale(Vector3(1.0f / kCanvasUnitsPerMetre));
    model_ = &holder;
    GameObject* go = Resources::Instantiate(CharacterModel::ModelPath(data.rightHandObject), &holder.transform());
    if (!go) {
      Log::Warning("ModelPreview: no model " + data.rightHandObject + " for weapon " + data.keyID);
      return nullptr;
    }
    go->transform().SetLocalPosition(data.pos_WeaponUI);
    go->transform().SetLocalEulerAngles(data.rot_WeaponUI);
    go->transform().SetLocalScale(Vector3(data.sca_WeaponUI));
    ModelView::SetLayerDeep(holder);
    // Comes after the position, rotation and scale are set, since each of them changes the bounds
    // being measured.
    Centre(holder, *view()->stage());
    weapon_ = go->GetComponent<Obj_3D>();
    if (!weapon_) weapon_ = go->GetComponentInChildren<Obj_3D>();
    // Recorded only once the model has loaded, so a failed load is tried again on the next call.
    idWeapon_ = idWeapon;
  }
  Obj_3D* obj = weapon_.get();
  // A weapon without a mesh or without skins is returned with the look it was loaded with.
  if (!obj || !obj->mesh3D || data.listSkin.empty()) return obj;
  // The skin index is clamped, not rejected: with three skins, -1 gives the first and 7 the last.
  // The list is known not to be empty here, which the upper bound needs.
  const WeaponSkinData& skin =
      data.listSkin[static_cast<size_t>(std::clamp(idSkin, 0, static_cast<int>(data.listSkin.size()) - 1))];
  const TexturePtr texture = TextureLibrary::Current().Find(skin.texture);
  const auto& materials = obj->mesh3D->materials();
  for (size_t i = 0; i < materials.size(); ++i) {
    // A skin may list fewer colours than the mesh has materials; the remaining ones keep their
    // colour but still get the texture.
    if (i < skin.listColor.size()) obj->SetColor(i, skin.listColor[i]);
    if (materials[i]) {
      materials[i]->SetGlossiness(0.83f);
      materials[i]->SetMainTexture(texture);
    }
  }
  return obj;
}

// Always builds a new figure, even for the same ids. It is neither rescaled nor centred, unlike
// the weapons and skin parts.
CharacterModel* ModelPreview::ShowCharacter(int idCharSkin, int idWeapon, int idSkin) {
  Clear();
  if (!view()) return nullptr;
  GameObject* go = Resources::Instantiate(kFigureModel, view_->stage());
  if (!go) {
    Log::Warning("ModelPreview: no figure model to dress");
    return nullptr;
  }
  model_ = go;
  CharacterModel* dresser = go->GetComponent<CharacterModel>();
  if (!dresser) dresser = &go->AddComponent<CharacterModel>();
  dresser->SetSkinModel(idCharSkin, nullptr);
  GameManager* gm = GameManager::instance;
  // An id outside the list, such as -1, leaves the figure without a weapon and is not an error.
  if (gm && idWeapon >= 0 && idWeapon < static_cast<int>(gm->listWeapon.size())) {
    dresser->SetWeaponModel(gm->listWeapon[static_cast<size_t>(idWeapon)].rightHandObject, nullptr, nullptr,
                            Color(1.0f), idWeapon, idSkin, 0);
  }
  // Runs after dressing, so that the clothes and the weapon added to the figure get the layer too.
  ModelView::SetLayerDeep(*go);
  return dresser;
}

GameObject* ModelPreview::ShowCharSkinParts(const Data_CharSkin& skin, bool allParts) {
  Clear();
  if (!view()) return nullptr;
  GameObject& holder = GameObject::Create("skin", view_->stage());
  holder.transform().SetLocalScale(Vector3(1.0f / kCanvasUnitsPerMetre));
  model_ = &holder;
  bool any = false;
  // The minimum covers a skin with no components: zero parts are visited instead of reading a
  // first one that does not exist.
  const size_t parts = allParts ? skin.listComponent.size() : std::min<size_t>(1, skin.listComponent.size());
  for (size_t i = 0; i < parts; ++i) {
    const CharSkin_Component& part = skin.listComponent[i];
    // A part that only retextures the body has nothing to show on its own.
    if (part.obj_3D.empty()) continue;
    GameObject* go = Resources::Instantiate(CharacterModel::ModelPath(part.obj_3D), &holder.transform());
    if (!go) {
      Log::Warning("ModelPreview: no model " + part.obj_3D + " for skin " + skin.keyID);
      // One missing model does not stop the others from being shown.
      continue;
    }
    go->transform().SetLocalPosition(part.pos_Skin_Offer);
    go->transform().SetLocalEulerAngles(part.rot_Skin_Offer);
    go->transform().SetLocalScale(Vector3(part.sca_Skin_Offer));
    any = true;
    Obj_3D* obj = go->GetComponent<Obj_3D>();
    // Prefers the mesh named by Obj_3D and falls back to the first renderer found in the model.
    MeshRenderer* mesh = obj && obj->mesh3D ? obj->mesh3D.get() : go->GetComponentInChildren<MeshRenderer>();
    if (!mesh) continue;
    // A part without a texture name gets a null texture, which is still assigned below in place of
    // whatever the material had.
    const TexturePtr texture = part.texture.empty() ? TexturePtr() : TextureLibrary::Current().Find(part.texture);
    const auto& materials = mesh->materials();
    for (size_t j = 0; j < materials.size(); ++j) {
      if (obj && j < obj->listColor.size()) obj->SetColor(j, obj->listColor[j]);
      if (materials[j]) materials[j]->SetMainTexture(texture);
    }
  }
  // Removes the empty holder, so null always means that the stage is clear.
  if (!any) {
    Clear();
    return nullptr;
  }
  ModelView::SetLayerDeep(holder);
  Centre(holder, *view()->stage());
  return &holder;
}
