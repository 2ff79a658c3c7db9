#pragma once

#include <string>
#include <vector>

#include "game/data/CharSkin_Component.h"
#include "game/data/FieldRule.h"
#include "game/data/GameEnums.h"

// A character skin; its index in listCharSkin is the skin id.
struct Data_CharSkin {
  std::string keyID;  // stable key matching the save record
  std::string nameCharSkin;
  CharSkin_Type type = CharSkin_Type::None;
  Property_CharSkin property = Property_CharSkin::None;
  int valueProperty = 0;  // percent
  int costUnlock = 0;
  int amountVideoAds = 0;  // 0: not available by video
  bool HideOnIOS = false;
  int idMaterial = -1;  // colour index forced on the wearer, -1 none
  std::string texure_Skin;
  std::string iconSkin;
  std::vector<CharSkin_Component> listComponent;

  // The authored fields, in file order, with their rules (read by CatalogueReader).
  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v("keyID", self.keyID, FieldRule::NotEmpty());
    v("nameCharSkin", self.nameCharSkin, FieldRule::NotEmpty());
    v("type", self.type);
    v("property", self.property);
    v("valueProperty", self.valueProperty, FieldRule::Within(0, 100, "a bonus in percent"));
    v("costUnlock", self.costUnlock, FieldRule::Within(0, 1000000, "a price"));
    v("amountVideoAds", self.amountVideoAds, FieldRule::Within(0, 100));
    v.Optional("HideOnIOS", self.HideOnIOS);
    v.Optional("idMaterial", self.idMaterial, FieldRule::Within(-1, 999));
    v.Optional("texure_Skin", self.texure_Skin);
    v.Optional("iconSkin", self.iconSkin);
    v("listComponent", self.listComponent);
  }
};
