#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/characters/SkinModel.h"

class Animator;
class CharacterBase;
class GameObject;
class Obj_3D;
class Transform;

// Builds and swaps what a character wears: the hand weapon, the skin parts
// on their slots, the boss hat.
class CharacterModel : public Component {
 public:
  Ref<Obj_3D> weapon;
  Ref<Transform> rightHandContainer;
  Ref<Animator> TempAnimator;
  std::vector<Ref<GameObject>> weaponModels;  // not read
  std::array<SkinModel, 12> listSkinModel;    // by CharSkin_Skeleton

  // `rightHandModel` is a catalogue model name (WeaponData::rightHandObject,
  // spawned from "Models/<name>"); empty means none. leftHandModel,
  // shieldModel and color are not read.
  void SetWeaponModel(const std::string& rightHandModel, GameObject* leftHandModel, GameObject* shieldModel,
                      const Color& color, int idGun, int idSkin, int idChar);
  // A copy of model `name` as the hand weapon under `parent`; null for none.
  Obj_3D* AddModel(const std::string& name, Transform* parent);
  void SetSkinModel(int idCharSkin, CharacterBase* charBase);
  void SetBossModel(int idBoss);

  // Fills the slots, the hand container and the animator from the figure
  // model under this object (the procedural rig).
  void BindFigure();

  // The template path of a catalogue model name.
  static std::string ModelPath(const std::string& name) { return "Models/" + name; }
};
