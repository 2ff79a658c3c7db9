#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/characters/FigurePoser.h"
#include "game/data/GameEnums.h"

// The bones of a procedural figure, filled in by the model builder and read
// by the pose code. Bones are plain transforms; body parts are meshes hung on
// them. Model units: the figure stands on y = 0 at its origin, about 4 tall
// and 2 wide, facing +z (a character's scale of 0.5 makes it 2 m tall).
//
// Human and zombie figures use every slot of CharSkin_Skeleton (Spine is the
// hips, Spine2 the chest, Pants the hip mesh holder) plus the right arm and
// the right-hand container the weapon hangs in. The dog uses hips, chest,
// head and the four legs and tail below.
class FigureRig : public Component {
 public:
  enum class Kind { Human, Zombie, Dog };

  Kind kind = Kind::Human;
  // Indexed by CharSkin_Skeleton (entry 0 unused).
  std::array<Ref<Transform>, 12> slots;
  Ref<Transform> r_Shoulder;
  Ref<Transform> r_Arm;
  Ref<Transform> r_ForeArm;
  Ref<Transform> rightHandContainer;
  // Dog legs (front left, front right, back left, back right) and tail.
  std::array<Ref<Transform>, 4> legs;
  Ref<Transform> tail;

  // The body mesh that colour and skin textures go on, and the Pants slot's
  // own mesh that a set's pants texture switches on.
  Ref<SkinnedMeshRenderer> body;
  Ref<SkinnedMeshRenderer> pantsMesh;

  Transform* Slot(CharSkin_Skeleton s) const { return slots[static_cast<size_t>(s)].get(); }

  // What poses the bones (the figure's animator, once started).
  Ref<FigurePoser> poser;
  // The bones as the last frame posed them, also when nothing is shown.
  void PoseBones() {
    if (FigurePoser* p = poser.get()) p->PoseBones();
  }
};
