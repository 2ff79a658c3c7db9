#pragma once

#include <string>

#include "engine/core/MathTypes.h"
#include "game/data/GameEnums.h"

// One part of a character skin, hung on a skeleton slot.
struct CharSkin_Component {
  CharSkin_Skeleton skeleton = CharSkin_Skeleton::None;
  Vector3 pos_Skin{0.0f};
  Vector3 rot_Skin{0.0f};
  float sca_Skin = 1.0f;
  bool isSkinMesh = false;  // true: retexture the slot's own body mesh
  std::string obj_3D;       // model attached when isSkinMesh is false
  std::string texture;      // empty: none
  Vector3 pos_Skin_Offer{0.0f};
  Vector3 rot_Skin_Offer{0.0f};
  float sca_Skin_Offer = 1.0f;
};
