#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

class SaveJsonReader;
class SaveJsonWriter;

// Ownership of one catalogue character skin, matched by keyID.
class CharSkin_Save {
 public:
  CharSkin_Save() = default;
  // The record a catalogue skin starts with: locked, except skin 0.
  CharSkin_Save(int id, std::string keyID);

  int id = 0;
  std::string keyID;
  bool isUnlock = false;
  bool isBuy = false;
  int amountVideAds = 0;
  // A skin lent by a video has been used for a match.
  bool play1Game_Unlock1Time = false;

  void Write(SaveJsonWriter& out) const;
  static CharSkin_Save Read(const nlohmann::json& object, SaveJsonReader& in);
};
