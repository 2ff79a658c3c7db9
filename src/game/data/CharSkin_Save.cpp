/*
 * Turns a character skin's ownership record into JSON and back. Write and Read use the same six
 * keys, so a key renamed in one must be renamed in the other.
 */
#include "game/data/CharSkin_Save.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "game/data/SaveJsonReader.h"
#include "game/data/SaveJsonWriter.h"

CharSkin_Save::CharSkin_Save(int id, std::string keyID)
    : id(id), keyID(std::move(keyID)), isUnlock(id == 0), isBuy(id == 0) {}

void CharSkin_Save::Write(SaveJsonWriter& out) const {
  out.BeginObject();
  out.Key("id");
  out.Int(id);
  out.Key("keyID");
  out.String(keyID);
  out.Key("isUnlock");
  out.Bool(isUnlock);
  out.Key("isBuy");
  out.Bool(isBuy);
  out.Key("amountVideAds");
  out.Int(amountVideAds);
  out.Key("play1Game_Unlock1Time");
  out.Bool(play1Game_Unlock1Time);
  out.EndObject();
}

CharSkin_Save CharSkin_Save::Read(const nlohmann::json& object, SaveJsonReader& in) {
  CharSkin_Save skin;
  // Starts locked even though its id is 0, unlike the constructor that takes an id, so ownership
  // comes only from the values read below.
  in.Read(object, "id", skin.id);
  in.Read(object, "keyID", skin.keyID);
  in.Read(object, "isUnlock", skin.isUnlock);
  in.Read(object, "isBuy", skin.isBuy);
  in.Read(object, "amountVideAds", skin.amountVideAds);
  in.Read(object, "play1Game_Unlock1Time", skin.play1Game_Unlock1Time);
  return skin;
}
