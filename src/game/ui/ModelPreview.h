#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CharacterModel;
class GameObject;
class ModelView;
class Obj_3D;
struct Data_CharSkin;

// The shops' turning 3D picture: a weapon of the catalogue in one of its
// skins, at the catalogue's shop placement, or the user's figure dressed in
// a character skin holding a weapon. It sits on a ModelView on the same
// object; headless it still builds the model (cards read it) but draws none.
class ModelPreview : public Component {
 public:
  // Weapon idWeapon (its model at pos/rot/sca_WeaponUI) coloured as skin
  // idSkin; the same weapon again only recolours. Null when it cannot be made.
  Obj_3D* ShowWeapon(int idWeapon, int idSkin);
  // The figure in character skin idCharSkin (0: plain) with weapon idWeapon
  // in skin idSkin in its hand.
  CharacterModel* ShowCharacter(int idCharSkin, int idWeapon, int idSkin);
  // The parts of a character skin alone, each at its shop placement
  // (pos/rot/sca_Skin_Offer) in its own colours and texture: the first part,
  // or with allParts every one. Null when no part could be made.
  GameObject* ShowCharSkinParts(const Data_CharSkin& skin, bool allParts);
  void Clear();

  // The ModelView on this object (added when missing).
  ModelView* view();
  Obj_3D* weapon() const { return weapon_.get(); }
  // The weapon id of the model on view; -1 for none or a character.
  int idWeapon() const { return idWeapon_; }

  static constexpr const char* kFigureModel = "Models/Figure";

 private:
  Ref<ModelView> view_;
  Ref<GameObject> model_;
  Ref<Obj_3D> weapon_;
  int idWeapon_ = -1;
};
