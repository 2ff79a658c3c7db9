#pragma once

#include <string>

// Ownership of one catalogue character skin, matched by keyID.
class CharSkin_Save {
 public:
  CharSkin_Save() = default;
  // The record a catalogue skin starts with: locked, except skin 0.
  CharSkin_Save(int skinId, std::string skinKey);

  int id = 0;
  std::string keyID;
  bool isUnlock = false;
  bool isBuy = false;
  int amountVideAds = 0;
  // A skin lent by a video has been used for a match.
  bool play1Game_Unlock1Time = false;

  // The stored fields, in their stored order.
  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v("id", self.id);
    v("keyID", self.keyID);
    v("isUnlock", self.isUnlock);
    v("isBuy", self.isBuy);
    v("amountVideAds", self.amountVideAds);
    v("play1Game_Unlock1Time", self.play1Game_Unlock1Time);
  }
};
