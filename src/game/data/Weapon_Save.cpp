/*
 * Converts one weapon's save record to and from JSON, with Write and Read using the same seven key
 * names.
 */
#include "game/data/Weapon_Save.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "game/data/SaveJsonReader.h"
#include "game/data/SaveJsonWriter.h"

Weapon_Save::Weapon_Save(int id, std::string keyID, size_t colorCount)
    : id(id),
      keyID(std::move(keyID)),
      isUnlock(id == 0),
      isBuy(id == 0),
      listColor(colorCount, Vector3(0.0f)),
      listUnlock{0, 1, 2} {}

void Weapon_Save::Write(SaveJsonWriter& out) const {
  out.BeginObject();
  out.Key("id");
  out.Int(id);
  out.Key("keyID");
  out.String(keyID);
  out.Key("isUnlock");
  out.Bool(isUnlock);
  out.Key("isBuy");
  out.Bool(isBuy);
  // The spelling must match the key in Read; a change on one side would lose the stored count
  // without a warning.
  out.Key("amountVideAds");
  out.Int(amountVideAds);
  out.Key("listColor");
  out.BeginArray();
  for (const Vector3& c : listColor) out.Vec3(c);
  out.EndArray();
  out.Key("listUnlock");
  out.IntList(listUnlock);
  out.EndObject();
}

Weapon_Save Weapon_Save::Read(const nlohmann::json& object, SaveJsonReader& in) {
  // Starts from the plain defaults, not the catalogue constructor: a missing listUnlock gives an
  // empty list, not 0 to 2.
  Weapon_Save weapon;
  in.Read(object, "id", weapon.id);
  in.Read(object, "keyID", weapon.keyID);
  in.Read(object, "isUnlock", weapon.isUnlock);
  in.Read(object, "isBuy", weapon.isBuy);
  in.Read(object, "amountVideAds", weapon.amountVideAds);
  in.Read(object, "listColor", weapon.listColor);
  in.Read(object, "listUnlock", weapon.listUnlock);
  return weapon;
}
