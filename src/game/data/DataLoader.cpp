#include "game/data/DataLoader.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/GameTuning.h"

namespace {

// The migrations of skins that moved to other entries: old index, its key,
// new index.
struct SkinMove {
  int oldSkin;
  const char* key;
  int newSkin;
};
constexpr SkinMove kSkinMoves[] = {{32, "set12", 29}, {34, "set14", 24}};

// Skins that open the offer queue, when they are colour sets.
constexpr int kOfferHead[] = {22, 25, 29};

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// "GameSave.<why>-yyyyMMdd-HHmmss", with a number added if that is taken.
std::string AsideKey(const KeyValueStore& store, const char* why, const DateTime& now) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second());
  const std::string base = std::string(DataLoader::SaveKey) + "." + why + "-" + stamp;
  std::string key = base;
  for (int n = 2; store.HasKey(key); ++n) key = base + "-" + std::to_string(n);
  return key;
}

// A key holding a number instead of text: both defaults come back equal.
bool HoldsNumber(const KeyValueStore& store) {
  return store.GetInt(DataLoader::SaveKey, 0) == store.GetInt(DataLoader::SaveKey, 1);
}

// Copies what the save key holds, text or number, to a key of its own before
// it is written over, and returns that key.
std::string KeepAside(KeyValueStore& store, const char* why) {
  const std::string aside = AsideKey(store, why, DateTime::Now());
  if (HoldsNumber(store)) {
    store.SetInt(aside, store.GetInt(DataLoader::SaveKey));
  } else {
    store.SetString(aside, store.GetString(DataLoader::SaveKey));
  }
  return aside;
}

// Stored counters can be anything: stop at the top instead of wrapping.
void CountUp(int& counter) {
  if (counter < std::numeric_limits<int>::max()) ++counter;
}

}  // namespace

int DataLoader::DayNumber(const DateTime& date) {
  // month * 31 + day runs up to 403, so a year must weigh more than that
  // span or 1 January would count as earlier than late December.
  return date.Year() * 372 + date.Month() * 31 + date.Day();
}

void DataLoader::Reset() {
  isLoaded = false;
  gameSave.reset();
  gameSave_BackUp.reset();
  idWeaponBest = 0;
}

std::optional<GameSave> DataLoader::ReadStored(bool& keptAside, std::vector<std::string>& missing) {
  keptAside = false;
  missing.clear();
  KeyValueStore* store = KeyValueStore::Current();
  if (!store) {
    Log::Error("save: no preference store is open; this run's progress will not be kept");
    return std::nullopt;
  }
  if (!store->HasKey(SaveKey)) return std::nullopt;

  if (HoldsNumber(*store)) {
    const int number = store->GetInt(SaveKey, 0);
    const std::string aside = KeepAside(*store, "damaged");
    keptAside = true;
    Log::Error("save: \"GameSave\" holds the number " + std::to_string(number) + " instead of a record; kept it as \"" +
               aside + "\" and started a new record");
    return std::nullopt;
  }

  const std::string text = store->GetString(SaveKey);
  std::string error;
  int warnings = 0;
  std::optional<GameSave> read = GameSave::FromJson(text, &error, &warnings, &missing);
  if (!read) {
    // Kept whole under a key of its own, so nothing is lost by starting over.
    const std::string aside = KeepAside(*store, "damaged");
    keptAside = true;
    Log::Error("save: the stored \"GameSave\" cannot be read (" + error + "); kept it as \"" + aside +
               "\" and started a new record");
  } else if (warnings > 0) {
    // The values that could not be read are gone from the record, and the
    // load writes it back: keep the text as it was.
    const std::string aside = KeepAside(*store, "damaged");
    keptAside = true;
    Log::Error("save: " + std::to_string(warnings) + " stored value(s) of \"GameSave\" could not be read" +
               " and start over; kept the whole text as \"" + aside + "\"");
  }
  return read;
}

void DataLoader::LoadData(GameTuning& tuning) {
  if (isLoaded || gameSave) return;

  gameSave.emplace();
  bool keptAside = false;
  std::vector<std::string> missing;
  int repaired = 0;
  if (std::optional<GameSave> read = ReadStored(keptAside, missing)) {
    gameSave = std::move(*read);
    // Before the session below adds to the counters.
    repaired = RepairDoubtfulValues(tuning, missing);
  }
  GameSave& save = *gameSave;

  const DateTime now = DateTime::Now();
  const std::optional<DateTime> last = DateTime::Parse(save.time);
  if (save.isNew) {
    if (KeyValueStore* store = KeyValueStore::Current()) store->SetInt("Vibrate", 1);
  } else {
    CountUp(save.sessionCount);
    if (!last) {
      // Unreadable: count today, and from now on the stamp reads again.
      Log::Warning("save: \"time\" is not a date (\"" + save.time + "\"); counted today as a new day");
    }
    if (!last || DayNumber(now) > DayNumber(*last)) {
      save.time = now.ToString();
      CountUp(save.daysPlayed);
    }
  }

  if (reporter) {
    const bool hasWeapon = save.idWeapon >= 0 && save.idWeapon < static_cast<int>(tuning.listWeapon.size());
    const std::string weapon = hasWeapon ? tuning.listWeapon[save.idWeapon].nameWeapon : "";
    reporter->post_event_start_session(save.playTime, save.idMaterial, weapon, save.idSkin);
    try {
      reporter->OnSetUserProperty();
    } catch (...) {
      Log::Error("Lỗi FireBaseManager.me.OnSetUserProperty");
    }
  }

  LoadMode();
  LoadListWeapon(tuning);
  CopyColorWeapon(tuning);
  LoadListCharSkin(tuning);
  LoadListOffer(tuning);
  repaired += KeepIndicesInCatalogue(tuning);
  if (repaired > 0 && !keptAside) {
    if (KeyValueStore* store = KeyValueStore::Current(); store && store->HasKey(SaveKey)) {
      const std::string aside = KeepAside(*store, "repaired");
      Log::Error("save: kept the stored \"GameSave\" as it was under \"" + aside + "\"");
    }
  }

  SaveGame();
  isLoaded = true;
}

int DataLoader::RepairDoubtfulValues(const GameTuning& tuning, const std::vector<std::string>& missing) {
  if (!gameSave) return 0;
  GameSave& save = *gameSave;
  int found = 0;
  // Every record the game writes has gold; one without may have lost it.
  if (std::find(missing.begin(), missing.end(), "gold") != missing.end()) {
    Log::Warning("save: the stored record has no gold; it starts at 0");
    ++found;
  }
  // Amounts and counters only ever grow from 0.
  const std::pair<const char*, int*> counts[] = {
      {"gold", &save.gold},
      {"goldIcrease", &save.goldIcrease},
      {"exp", &save.exp},
      {"playTime", &save.playTime},
      {"playTime_Session", &save.playTime_Session},
      {"playTime_ZombieCity", &save.playTime_ZombieCity},
      {"sessionCount", &save.sessionCount},
      {"secondsPlayed", &save.secondsPlayed},
      {"amountInter", &save.amountInter},
      {"amountVideo", &save.amountVideo},
      {"amountClick_BtnPlay", &save.amountClick_BtnPlay},
  };
  for (const auto& [field, value] : counts) {
    if (*value >= 0) continue;
    Log::Warning("save: " + std::string(field) + " " + std::to_string(*value) + " is negative; using 0");
    *value = 0;
    ++found;
  }
  // The reconciliation keeps one record per mode and per catalogue entry; a
  // list far longer than that was not written by the game.
  auto tooMany = [&found](size_t have, size_t most, const char* field, const char* what) {
    if (have <= most) return;
    Log::Warning("save: " + std::string(field) + " holds " + std::to_string(have) + " records for " +
                 std::to_string(most) + " " + what + "; only those of the " + what + " are kept");
    ++found;
  };
  tooMany(save.gameMode.size(), GameMode_Save::ModeCount, "gameMode", "modes");
  tooMany(save.listWeapon.size(), tuning.listWeapon.size(), "listWeapon", "catalogue weapons");
  tooMany(save.listCharSkin.size(), tuning.listCharSkin.size(), "listCharSkin", "catalogue skins");
  return found;
}

int DataLoader::KeepIndicesInCatalogue(const GameTuning& tuning) {
  if (!gameSave) return 0;
  GameSave& save = *gameSave;
  int changed = 0;
  // Values inside [0, count) stay; others take the fallback (or 0 when the
  // fallback is outside too) with a warning naming the field.
  auto keep = [&changed](int& value, size_t count, int fallback, const std::string& field) {
    if (count == 0) return;  // nothing to check against
    const int size = static_cast<int>(std::min<size_t>(count, std::numeric_limits<int>::max()));
    if (value >= 0 && value < size) return;
    const int chosen = fallback >= 0 && fallback < size ? fallback : 0;
    Log::Warning("save: " + field + " " + std::to_string(value) + " is outside the catalogue; using " +
                 std::to_string(chosen));
    value = chosen;
    ++changed;
  };
  // Levels and counts: too high becomes the top, below 0 becomes 0.
  auto clampTo = [&changed](int& value, size_t count, const std::string& field) {
    if (count == 0) return;
    const int top = static_cast<int>(std::min<size_t>(count, std::numeric_limits<int>::max())) - 1;
    const int chosen = std::clamp(value, 0, top);
    if (chosen == value) return;
    Log::Warning("save: " + field + " " + std::to_string(value) + " is outside the catalogue; using " +
                 std::to_string(chosen));
    value = chosen;
    ++changed;
  };
  keep(save.idMode, save.gameMode.size(), 1, "idMode");
  keep(save.idMode_old, 2, 1, "idMode_old");
  for (size_t i = 0; i < save.gameMode.size(); ++i) {
    keep(save.gameMode[i].idMap, tuning.listMap.size(), 0, "gameMode[" + std::to_string(i) + "].idMap");
  }
  keep(save.idWeapon, tuning.listWeapon.size(), 0, "idWeapon");
  if (save.idWeapon < static_cast<int>(tuning.listWeapon.size())) {
    keep(save.idSkin, tuning.listWeapon[save.idWeapon].listSkin.size(), 1, "idSkin");
  }
  keep(save.idMaterial, tuning.listColorsChar.size(), 0, "idMaterial");
  // The rank indexes both the thresholds and the badges.
  clampTo(save.rank, std::min(tuning.amountExp_NextRank.size(), tuning.sprite_Ranks.size()), "rank");
  const size_t days = tuning.listDataLevel.size() * static_cast<size_t>(std::max(tuning.MAX_DAY, 0));
  clampTo(save.zombie_level, days, "zombie_level");
  clampTo(save.zombie_level_old, days, "zombie_level_old");
  keep(save.idAbility_Cur, tuning.listAbility.size(), 6, "idAbility_Cur");
  keep(save.idAbility_Cur_1, tuning.listAbility.size(), 6, "idAbility_Cur_1");
  keep(save.idAbility_Cur_2, tuning.listAbility.size(), 11, "idAbility_Cur_2");
  for (size_t p = 0; p < save.updateProperty.size() && p < tuning.listProperty.size(); ++p) {
    clampTo(save.updateProperty[p], tuning.listProperty[p].valueUpgrade.size(),
            "updateProperty[" + std::to_string(p) + "]");
  }
  return changed;
}

void DataLoader::SaveGame() {
  if (!gameSave) {
    if (gameSave_BackUp) {
      gameSave = gameSave_BackUp;
      Log::Error("gameSave bị null, backup thành công");
    } else {
      gameSave.emplace();
      Log::Error("gameSave bị null, backup ko thành công. Reset data");
      // Nothing was saved in this run, so what the store holds is an earlier
      // run's progress, about to be written over by the new record.
      KeyValueStore* store = KeyValueStore::Current();
      if (store && store->HasKey(SaveKey)) {
        const std::string aside = KeepAside(*store, "replaced");
        Log::Error("save: kept the earlier \"GameSave\" as \"" + aside + "\"");
      }
    }
  }
  gameSave_BackUp = gameSave;

  KeyValueStore* store = KeyValueStore::Current();
  if (!store) {
    Log::Error("save: no preference store is open; the record was not written");
    return;
  }
  store->SetString(SaveKey, gameSave->ToJson());
  store->Save();
}

void DataLoader::LoadMode() {
  if (!gameSave) return;
  std::vector<GameMode_Save> modes;
  for (int i = 0; i < GameMode_Save::ModeCount; ++i) {
    GameMode_Save mode = GameMode_Save::Default(i);
    if (i < static_cast<int>(gameSave->gameMode.size())) {
      const GameMode_Save& stored = gameSave->gameMode[i];
      mode.bestCore = stored.bestCore;
      mode.top = stored.top;
      mode.idMap = stored.idMap;
    }
    // Raroza VI plays on one map only.
    if (i == 0) mode.idMap = 2;
    modes.push_back(std::move(mode));
  }
  gameSave->gameMode = std::move(modes);
}

void DataLoader::LoadListWeapon(const GameTuning& tuning) {
  if (!gameSave) return;
  std::vector<Weapon_Save> weapons;
  for (size_t i = 0; i < tuning.listWeapon.size(); ++i) {
    const WeaponData& data = tuning.listWeapon[i];
    const size_t colors = data.listSkin.empty() ? 0 : data.listSkin[0].listColor.size();
    Weapon_Save weapon(static_cast<int>(i), data.keyID, colors);
    for (const Weapon_Save& stored : gameSave->listWeapon) {
      if (stored.keyID != data.keyID) continue;
      weapon.isUnlock = stored.isUnlock;
      weapon.amountVideAds = stored.amountVideAds;
      weapon.listColor = stored.listColor;
      if (!stored.listUnlock.empty()) weapon.listUnlock = stored.listUnlock;
    }
    if (i == 0) weapon.isUnlock = weapon.isBuy = true;
    if (weapon.isUnlock) idWeaponBest = static_cast<int>(i);
    weapons.push_back(std::move(weapon));
  }
  gameSave->listWeapon = std::move(weapons);
}

void DataLoader::CopyColorWeapon(GameTuning& tuning) {
  if (!gameSave) return;
  for (size_t i = 0; i < tuning.listWeapon.size(); ++i) {
    std::vector<WeaponSkinData>& skins = tuning.listWeapon[i].listSkin;
    const bool hasRecord = i < gameSave->listWeapon.size();
    if (skins.empty() || !hasRecord) {
      Log::Error("?");
      return;
    }
    const std::vector<Vector3>& saved = gameSave->listWeapon[i].listColor;
    std::vector<Color>& colors = skins[0].listColor;
    for (size_t j = 0; j < colors.size(); ++j) {
      // A saved list shorter than the catalogue's stops the whole copy.
      if (j >= saved.size()) {
        Log::Error("?");
        return;
      }
      colors[j] = Color(saved[j].x, saved[j].y, saved[j].z, 1.0f);
    }
  }
}

void DataLoader::LoadListCharSkin(const GameTuning& tuning) {
  if (!gameSave) return;
  std::vector<CharSkin_Save> skins;
  for (size_t i = 0; i < tuning.listCharSkin.size(); ++i) {
    const std::string& key = tuning.listCharSkin[i].keyID;
    CharSkin_Save skin(static_cast<int>(i), key);
    for (const CharSkin_Save& stored : gameSave->listCharSkin) {
      if (stored.keyID != key) continue;
      skin.isBuy = stored.isBuy;
      skin.isUnlock = stored.isUnlock;
      skin.amountVideAds = stored.amountVideAds;
      skin.play1Game_Unlock1Time = stored.play1Game_Unlock1Time;
    }
    if (i == 0) skin.isUnlock = skin.isBuy = true;
    skins.push_back(std::move(skin));
  }
  gameSave->listCharSkin = std::move(skins);

  std::vector<CharSkin_Save>& list = gameSave->listCharSkin;
  const auto has = [&](int index) { return index >= 0 && index < static_cast<int>(list.size()); };
  for (const SkinMove& move : kSkinMoves) {
    if (gameSave->idCharSkin == move.oldSkin && (!has(move.oldSkin) || !list[move.oldSkin].isBuy)) {
      // The old entry was only lent (or is gone): wear its successor, owned.
      if (has(move.newSkin)) {
        gameSave->idCharSkin = move.newSkin;
        list[move.newSkin].isBuy = list[move.newSkin].isUnlock = true;
      }
    } else if (has(move.oldSkin) && list[move.oldSkin].isUnlock && list[move.oldSkin].keyID == move.key) {
      if (has(move.newSkin)) list[move.newSkin].isBuy = list[move.newSkin].isUnlock = true;
    }
  }
  if (!has(gameSave->idCharSkin)) gameSave->idCharSkin = 0;
}

void DataLoader::LoadListOffer(const GameTuning& tuning) {
  if (!gameSave) return;
  const int count = static_cast<int>(tuning.listCharSkin.size());
  const auto isColorSet = [&](int i) { return i >= 0 && i < count && tuning.listCharSkin[i].idMaterial >= 0; };

  if (gameSave->listSkinOffer) {
    std::vector<int>& queue = *gameSave->listSkinOffer;
    for (int i = 0; i < count; ++i) {
      if (isColorSet(i) && !Contains(queue, i)) queue.push_back(i);
    }
    return;
  }

  std::vector<int> queue;
  for (int i : kOfferHead) {
    if (isColorSet(i)) queue.push_back(i);
  }
  std::vector<int> rest;
  for (int i = 0; i < count; ++i) {
    if (isColorSet(i) && !Contains(queue, i)) rest.push_back(i);
  }
  Random::Shared().Shuffle(rest);
  queue.insert(queue.end(), rest.begin(), rest.end());
  gameSave->listSkinOffer = std::move(queue);
}
