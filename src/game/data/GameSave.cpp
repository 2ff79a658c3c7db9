/*
 * Creates the user's save record, writes it as JSON text and rebuilds it from such text. The
 * constructor fills in what depends on the device and the clock, and FromJson starts from a record
 * made that way, then lays the stored values over it. Reading goes key by key through one
 * SaveJsonReader, which also gathers the warnings, and the nested mode, weapon and skin records
 * read and write themselves. ToJson and FromJson each spell out the full list of keys, so a new
 * field has to be added to both.
 */
#include "game/data/GameSave.h"

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/platform/Platform.h"
#include "game/data/SaveJsonReader.h"
#include "game/data/SaveJsonWriter.h"

GameSave::GameSave() {
  // The clock is read once, so the stamps of a new record agree exactly and the offline earning
  // time lies exactly two hours before them.
  const DateTime now = DateTime::Now();
  const std::string nowText = now.ToString();
  // Without a platform object user_id stays empty, and the version comes from the build's
  // ZANDORO_VERSION.
  if (const Platform* platform = Platform::Current()) {
    user_id = platform->DeviceIdentifier();
    version = platform->AppVersion();
  } else {
    version = ZANDORO_VERSION;
  }
  timeInstall = nowText;
  timeCompletedTutorial = nowText;
  time = nowText;
  timeQuit = nowText;
  // Two hours back, so the first offline earning is not empty.
  timeOfflineEarning = now.AddHours(-2).ToString();
  timeShowInter = nowText;
}

// The order of the calls fixes the order of the keys in the text. The keys match what FromJson
// looks up, including the spelling "goldIcrease"; changing one on this side only would make that
// value fall back to its default at the next load.
std::string GameSave::ToJson() const {
  SaveJsonWriter out;
  out.BeginObject();
  out.Key("user_id");
  out.String(user_id);
  out.Key("user_name");
  out.String(user_name);
  out.Key("version");
  out.String(version);
  out.Key("isNew");
  out.Bool(isNew);
  out.Key("starRate");
  out.Int(starRate);
  out.Key("starRate_Zombie");
  out.Int(starRate_Zombie);
  out.Key("isSound");
  out.Bool(isSound);
  out.Key("isTutCompleted");
  out.Bool(isTutCompleted);
  out.Key("timeInstall");
  out.String(timeInstall);
  out.Key("timeCompletedTutorial");
  out.String(timeCompletedTutorial);
  out.Key("time");
  out.String(time);
  out.Key("timeQuit");
  out.String(timeQuit);
  out.Key("timeOfflineEarning");
  out.String(timeOfflineEarning);
  out.Key("timeShowInter");
  out.String(timeShowInter);
  out.Key("amountClick_BtnPlay");
  out.Int(amountClick_BtnPlay);
  out.Key("playTime");
  out.Int(playTime);
  out.Key("playTime_Session");
  out.Int(playTime_Session);
  out.Key("playTime_ZombieCity");
  out.Int(playTime_ZombieCity);
  out.Key("daysPlayed");
  out.Int(daysPlayed);
  out.Key("sessionCount");
  out.Int(sessionCount);
  out.Key("secondsPlayed");
  out.Int(secondsPlayed);
  out.Key("amountInter");
  out.Int(amountInter);
  out.Key("amountVideo");
  out.Int(amountVideo);
  out.Key("amountSkinOffer");
  out.Int(amountSkinOffer);
  out.Key("sttSkinOffer");
  out.Int(sttSkinOffer);
  out.Key("amountKill_Offer");
  out.Int(amountKill_Offer);
  out.Key("timeOffer");
  out.Int(timeOffer);
  out.Key("listSkinOffer");
  // Two different states are kept apart here: no list yet is written as null, whereas a list that
  // exists but has no entries still goes through IntList.
  if (listSkinOffer) {
    out.IntList(*listSkinOffer);
  } else {
    out.Null();
  }
  out.Key("idMode");
  out.Int(idMode);
  out.Key("idMode_old");
  out.Int(idMode_old);
  out.Key("zombie_level");
  out.Int(zombie_level);
  out.Key("zombie_level_old");
  out.Int(zombie_level_old);
  out.Key("idAbility_Cur");
  out.Int(idAbility_Cur);
  out.Key("idAbility_Cur_1");
  out.Int(idAbility_Cur_1);
  out.Key("idAbility_Cur_2");
  out.Int(idAbility_Cur_2);
  out.Key("unlockZombieCity");
  out.Bool(unlockZombieCity);
  out.Key("updateProperty");
  out.BeginArray();
  // Written with all four levels even when they are zero, in the order of the Property values.
  for (int level : updateProperty) out.Int(level);
  out.EndArray();
  out.Key("gameMode");
  if (gameMode.empty()) {
    out.Null();
  } else {
    out.BeginArray();
    for (const GameMode_Save& mode : gameMode) mode.Write(out);
    out.EndArray();
  }
  out.Key("gold");
  out.Int(gold);
  out.Key("goldIcrease");
  out.Int(goldIcrease);
  out.Key("idMaterial");
  out.Int(idMaterial);
  out.Key("rank");
  out.Int(rank);
  out.Key("exp");
  out.Int(exp);
  out.Key("idWeapon");
  out.Int(idWeapon);
  out.Key("idSkin");
  out.Int(idSkin);
  out.Key("listWeapon");
  if (listWeapon.empty()) {
    out.Null();
  } else {
    out.BeginArray();
    for (const Weapon_Save& weapon : listWeapon) weapon.Write(out);
    out.EndArray();
  }
  out.Key("idCharSkin");
  out.Int(idCharSkin);
  out.Key("listCharSkin");
  if (listCharSkin.empty()) {
    out.Null();
  } else {
    out.BeginArray();
    for (const CharSkin_Save& skin : listCharSkin) skin.Write(out);
    out.EndArray();
  }
  out.EndObject();
  return out.Text();
}

namespace {

// Each object entry of a stored record list, with its index for the warnings.
template <typename Fn>
void ForEachRecord(SaveJsonReader& in, const nlohmann::json& object, const char* key, Fn&& fn) {
  // A null pointer means there is no list to walk, so the caller's vector simply stays empty.
  const nlohmann::json* list = in.Array(object, key);
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    // Pushes a place such as "gameMode[1]" so that warnings raised inside fn can be located. Every
    // Enter needs its Leave, or later keys would be reported under this entry.
    in.Enter(std::string(key) + "[" + std::to_string(i) + "]");
    fn(static_cast<int>(i), (*list)[i]);
    in.Leave();
  }
}

}  // namespace

std::optional<GameSave> GameSave::FromJson(std::string_view text, std::string* error, int* warnings) {
  // The false argument turns off exceptions: malformed text comes back as a discarded value, which
  // the next test catches.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    if (error) *error = "the text is not JSON";
    return std::nullopt;
  }
  if (!root.is_object()) {
    // Valid JSON of another kind ends here as well; for the text [1, 2] the type named in the
    // message is "array".
    if (error) *error = std::string("the text is JSON but not an object (") + root.type_name() + ")";
    return std::nullopt;
  }

  // Already a complete new save with fresh time stamps. If the text lacks timeOfflineEarning, for
  // instance, the loaded record has a time two hours before this load.
  GameSave save;
  SaveJsonReader in;
  in.Read(root, "user_id", save.user_id);
  in.Read(root, "user_name", save.user_name);
  in.Read(root, "version", save.version);
  in.Read(root, "isNew", save.isNew);
  in.Read(root, "starRate", save.starRate);
  in.Read(root, "starRate_Zombie", save.starRate_Zombie);
  in.Read(root, "isSound", save.isSound);
  in.Read(root, "isTutCompleted", save.isTutCompleted);
  in.Read(root, "timeInstall", save.timeInstall);
  in.Read(root, "timeCompletedTutorial", save.timeCompletedTutorial);
  in.Read(root, "time", save.time);
  in.Read(root, "timeQuit", save.timeQuit);
  in.Read(root, "timeOfflineEarning", save.timeOfflineEarning);
  in.Read(root, "timeShowInter", save.timeShowInter);
  in.Read(root, "amountClick_BtnPlay", save.amountClick_BtnPlay);
  in.Read(root, "playTime", save.playTime);
  in.Read(root, "playTime_Session", save.playTime_Session);
  in.Read(root, "playTime_ZombieCity", save.playTime_ZombieCity);
  in.Read(root, "daysPlayed", save.daysPlayed);
  in.Read(root, "sessionCount", save.sessionCount);
  in.Read(root, "secondsPlayed", save.secondsPlayed);
  in.Read(root, "amountInter", save.amountInter);
  in.Read(root, "amountVideo", save.amountVideo);
  in.Read(root, "amountSkinOffer", save.amountSkinOffer);
  in.Read(root, "sttSkinOffer", save.sttSkinOffer);
  in.Read(root, "amountKill_Offer", save.amountKill_Offer);
  in.Read(root, "timeOffer", save.timeOffer);
  in.Read(root, "listSkinOffer", save.listSkinOffer);
  in.Read(root, "idMode", save.idMode);
  in.Read(root, "idMode_old", save.idMode_old);
  in.Read(root, "zombie_level", save.zombie_level);
  in.Read(root, "zombie_level_old", save.zombie_level_old);
  in.Read(root, "idAbility_Cur", save.idAbility_Cur);
  in.Read(root, "idAbility_Cur_1", save.idAbility_Cur_1);
  in.Read(root, "idAbility_Cur_2", save.idAbility_Cur_2);
  in.Read(root, "unlockZombieCity", save.unlockZombieCity);
  in.Read(root, "updateProperty", save.updateProperty);
  // Modes are matched by position, so an odd entry keeps its place as the
  // table's row rather than shifting the others.
  // Both arms are references: a copy of the entry would recurse as deep as
  // the stored text nests and could run out of stack.
  static const nlohmann::json noFields = nlohmann::json::object();
  ForEachRecord(in, root, "gameMode", [&](int i, const nlohmann::json& entry) {
    if (!entry.is_object()) in.Warn("", "is not an object; read as the mode's starting record");
    const nlohmann::json& fields = entry.is_object() ? entry : noFields;
    // The position picks the defaults: an entry at index 1 without a "top" gets 49 from the
    // Survival row, and one at index 3 or later starts from zeros. Only entries present in the
    // text are added, so a shorter list is not padded to ModeCount here.
    save.gameMode.push_back(GameMode_Save::Read(fields, GameMode_Save::Default(i), in));
  });
  in.Read(root, "gold", save.gold);
  in.Read(root, "goldIcrease", save.goldIcrease);
  in.Read(root, "idMaterial", save.idMaterial);
  in.Read(root, "rank", save.rank);
  in.Read(root, "exp", save.exp);
  in.Read(root, "idWeapon", save.idWeapon);
  in.Read(root, "idSkin", save.idSkin);
  // Weapons and skins are matched by key, so an odd entry is simply dropped.
  ForEachRecord(in, root, "listWeapon", [&](int, const nlohmann::json& entry) {
    if (entry.is_object()) {
      // Later records move up when one is dropped: an object, the number 5 and another object
      // leave two records, at positions 0 and 1.
      save.listWeapon.push_back(Weapon_Save::Read(entry, in));
    } else {
      in.Warn("", "is not an object; dropped it");
    }
  });
  in.Read(root, "idCharSkin", save.idCharSkin);
  ForEachRecord(in, root, "listCharSkin", [&](int, const nlohmann::json& entry) {
    if (entry.is_object()) {
      save.listCharSkin.push_back(CharSkin_Save::Read(entry, in));
    } else {
      in.Warn("", "is not an object; dropped it");
    }
  });
  // Set only when a record is returned. After either early failure the caller's counter still
  // holds its earlier value.
  if (warnings) *warnings = in.Warnings();
  return save;
}
