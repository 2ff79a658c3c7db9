#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/characters/Obj_3D.h"
#include "game/data/GameEnums.h"

// One skin slot of a character model.
struct SkinModel {
  CharSkin_Skeleton skeleton = CharSkin_Skeleton::None;
  bool isSkinMesh = false;
  Ref<Transform> tran_Container;        // the bone loose parts hang on
  Ref<Obj_3D> obj_3D;                   // the loose part attached now
  Ref<SkinnedMeshRenderer> skinMesh3D;  // the slot's own body mesh, if any
};
