#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/characters/SkinModel.h"

class Animator;
class CharacterBase;
class FigureRig;
class GameObject;
class Obj_3D;
class Transform;

// Builds and swaps what a character wears: the hand weapon, the skin parts
// on their slots, the boss hat. Every dressing call first takes off what the
// previous one put on, so parts never pile up.
class CharacterModel : public Component {
 public:
  Ref<Obj_3D> weapon;
  Ref<Transform> rightHandContainer;
  Ref<Animator> TempAnimator;
  Ref<FigureRig> figureRig;
  std::vector<Ref<GameObject>> weaponModels;  // not read
  std::array<SkinModel, 12> listSkinModel;    // by CharSkin_Skeleton

  // Binds the figure itself when nobody did (a bare copy of a figure model
  // with this component added still works).
  void Awake() override;

  // `rightHandModel` is a catalogue model name (WeaponData::rightHandObject,
  // spawned from "Models/<name>"); empty means none. leftHandModel,
  // shieldModel and color are not read. A bot (idChar != 0) on weapon skin 0
  // draws its colours from the custom palette; everyone else wears skin idSkin.
  void SetWeaponModel(const std::string& rightHandModel, GameObject* leftHandModel, GameObject* shieldModel,
                      const Color& color, int idGun, int idSkin, int idChar);
  // A copy of model `name` as the hand weapon under `parent`; null for none.
  Obj_3D* AddModel(const std::string& modelName, Transform* parent);
  // Dresses character skin idCharSkin (0: none) and recolours charBase for it.
  void SetSkinModel(int idCharSkin, CharacterBase* charBase);
  // The boss hat on the head; a negative id hides the head's part.
  void SetBossModel(int idBoss);

  // Fills the slots, the hand container and the animator from the figure
  // rig on this object (or, failing that, the first one under it).
  void BindFigure();
  // Where the hand container stands as this frame's pose has it (the bones
  // are posed first when nothing is shown). Needs rightHandContainer.
  Vector3 RightHandPosition() const;

  // The template path of a catalogue model name.
  static std::string ModelPath(const std::string& name) { return "Models/" + name; }

 private:
  // Catalogue and save mismatches come back on every dressing; each model
  // says each once.
  void WarnOnce(const std::string& text);
  void Undress();
  // A catalogue model under `parent` at the given local placement, active,
  // with an Obj_3D; null (logged) when it cannot be made.
  Obj_3D* Spawn(const std::string& modelName, Transform* parent, const Vector3& pos, const Vector3& euler, float scale);

  std::set<std::string> warned_;
};
