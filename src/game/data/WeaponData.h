#pragma once

#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "game/data/DamageEntityTemplate.h"
#include "game/data/FieldRule.h"
#include "game/data/WeaponSkinData.h"

// A weapon; its index in listWeapon is the weapon id.
struct WeaponData {
  std::string keyID;  // stable key matching the save record
  std::string nameWeapon;
  std::string info;
  int costUnlock = 0;
  int amountVideoAds = 0;  // 0: not unlockable by video
  // Range ring scale: a ring of radius 1 under the body, set to about 1.85 times
  // the reach at size 0.5 so it matches the reach within 8% at every level and
  // never shows more.
  float rangeAttackUI = 0.0f;
  Vector3 pos_WeaponUI{0.0f};
  Vector3 rot_WeaponUI{0.0f};
  float sca_WeaponUI = 1.0f;
  std::string rightHandObject;  // hand model
  DamageEntityTemplate damagePrefab;
  int idMat_Bright = 0;                  // material that may take any custom colour
  std::vector<WeaponSkinData> listSkin;  // skin 0 takes the saved custom colours

  // The authored fields, in file order, with their rules (read by CatalogueReader).
  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v("keyID", self.keyID, FieldRule::NotEmpty());
    v("nameWeapon", self.nameWeapon, FieldRule::NotEmpty());
    v("info", self.info);
    v("costUnlock", self.costUnlock, FieldRule::AtLeast(0));
    v("amountVideoAds", self.amountVideoAds, FieldRule::AtLeast(0));
    v("rangeAttackUI", self.rangeAttackUI, FieldRule::Positive());
    v("pos_WeaponUI", self.pos_WeaponUI);
    v("rot_WeaponUI", self.rot_WeaponUI);
    v("sca_WeaponUI", self.sca_WeaponUI, FieldRule::Positive());
    v("rightHandObject", self.rightHandObject, FieldRule::NotEmpty());
    v("damagePrefab", self.damagePrefab);
    v("idMat_Bright", self.idMat_Bright);
    v("listSkin", self.listSkin);
  }
};
