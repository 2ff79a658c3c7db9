#pragma once

#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

// Ownership and custom colours of one catalogue weapon, matched by keyID.
class Weapon_Save {
 public:
  Weapon_Save() = default;
  // The record a catalogue weapon starts with: locked (weapon 0 owned), one
  // zero colour per material of skin 0, skins 0 to 2 unlocked.
  Weapon_Save(int weaponId, std::string weaponKey, size_t colorCount);

  int id = 0;
  std::string keyID;
  bool isUnlock = false;
  bool isBuy = false;
  int amountVideAds = 0;
  std::vector<Vector3> listColor;  // x, y, z = red, green, blue in 0..1
  std::vector<int> listUnlock;     // unlocked skin indices (membership only)

  // The stored fields, in their stored order.
  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v("id", self.id);
    v("keyID", self.keyID);
    v("isUnlock", self.isUnlock);
    v("isBuy", self.isBuy);
    v("amountVideAds", self.amountVideAds);
    v("listColor", self.listColor);
    v("listUnlock", self.listUnlock);
  }
};
