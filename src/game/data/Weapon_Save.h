#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/MathTypes.h"

class SaveJsonReader;
class SaveJsonWriter;

// Ownership and custom colours of one catalogue weapon, matched by keyID.
class Weapon_Save {
 public:
  Weapon_Save() = default;
  // The record a catalogue weapon starts with: locked (weapon 0 owned), one
  // zero colour per material of skin 0, skins 0 to 2 unlocked.
  Weapon_Save(int id, std::string keyID, size_t colorCount);

  int id = 0;
  std::string keyID;
  bool isUnlock = false;
  bool isBuy = false;
  int amountVideAds = 0;
  std::vector<Vector3> listColor;  // x, y, z = red, green, blue in 0..1
  std::vector<int> listUnlock;     // unlocked skin indices (membership only)

  void Write(SaveJsonWriter& out) const;
  static Weapon_Save Read(const nlohmann::json& object, SaveJsonReader& in);
};
