#pragma once

#include <string>

#include "engine/core/MathTypes.h"
#include "game/data/FieldRule.h"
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

  // The authored fields, in file order, with their rules (read by CatalogueReader).
  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v("skeleton", self.skeleton);
    v("pos_Skin", self.pos_Skin, FieldRule::Between(-10.0f, 10.0f, "metres on the bone"));
    v("rot_Skin", self.rot_Skin, FieldRule::Angle());
    v("sca_Skin", self.sca_Skin, FieldRule::Positive(10.0f, "a scale"));
    v("isSkinMesh", self.isSkinMesh);
    v.Optional("obj_3D", self.obj_3D);
    v.Optional("texture", self.texture);
    v.Optional("pos_Skin_Offer", self.pos_Skin_Offer, FieldRule::Between(-1000.0f, 1000.0f, "screen units"));
    v.Optional("rot_Skin_Offer", self.rot_Skin_Offer, FieldRule::Angle());
    v.Optional("sca_Skin_Offer", self.sca_Skin_Offer, FieldRule::Positive(1000.0f, "a scale"));
  }
};
