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
    v("costUnlock", self.costUnlock, FieldRule::Within(0, 1000000, "a price"));
    v("amountVideoAds", self.amountVideoAds, FieldRule::Within(0, 100));
    v("rangeAttackUI", self.rangeAttackUI, FieldRule::Positive(100.0f, "metres"));
    v("pos_WeaponUI", self.pos_WeaponUI, FieldRule::Between(-1000.0f, 1000.0f, "screen units"));
    v("rot_WeaponUI", self.rot_WeaponUI, FieldRule::Angle());
    v("sca_WeaponUI", self.sca_WeaponUI, FieldRule::Positive(1000.0f, "a scale"));
    v("rightHandObject", self.rightHandObject, FieldRule::NotEmpty());
    v("damagePrefab", self.damagePrefab);
    v("idMat_Bright", self.idMat_Bright, FieldRule::Within(0, 99));
    v("listSkin", self.listSkin);
  }
};
