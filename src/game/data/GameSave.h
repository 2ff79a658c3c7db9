#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/CharSkin_Save.h"
#include "game/data/GameMode_Save.h"
#include "game/data/Weapon_Save.h"

// All of the user's progress, stored as one JSON object under "GameSave".
// Fields are in their stored order. Dates are "dd/MM/yyyy HH:mm:ss" local.
//
// A default-made record is a new save: it takes the device identifier, the
// app version and the local clock. The record lists (gameMode, listWeapon,
// listCharSkin) are empty until the first load fills them from the
// catalogues; an empty one is stored as null.
class GameSave {
 public:
  GameSave();

  std::string user_id;
  std::string user_name = "You";
  std::string version;
  bool isNew = true;
  int starRate = -1;
  int starRate_Zombie = -1;
  bool isSound = true;
  bool isTutCompleted = false;
  std::string timeInstall;
  std::string timeCompletedTutorial;
  std::string time;  // last day on which play was counted
  std::string timeQuit;
  std::string timeOfflineEarning;  // two hours before now in a new record
  std::string timeShowInter;
  int amountClick_BtnPlay = 0;
  int playTime = 0;  // matches finished
  int playTime_Session = 0;
  int playTime_ZombieCity = 0;
  int daysPlayed = 1;
  int sessionCount = 0;
  int secondsPlayed = 0;
  int amountInter = 0;
  int amountVideo = 0;
  int amountSkinOffer = 1;
  int sttSkinOffer = 0;
  int amountKill_Offer = 0;
  int timeOffer = 0;
  std::optional<std::vector<int>> listSkinOffer;  // null until the first load
  int idMode = 1;
  int idMode_old = 1;
  int zombie_level = 0;
  int zombie_level_old = 0;
  int idAbility_Cur = 6;
  int idAbility_Cur_1 = 6;
  int idAbility_Cur_2 = 11;
  bool unlockZombieCity = false;
  std::array<int, 4> updateProperty{0, 0, 0, 0};  // level per Property
  std::vector<GameMode_Save> gameMode;            // index = mode
  int gold = 0;
  int goldIcrease = 0;
  int idMaterial = 0;
  int rank = 0;
  int exp = 0;
  int idWeapon = 0;
  int idSkin = 1;
  std::vector<Weapon_Save> listWeapon;  // index = catalogue weapon
  int idCharSkin = 0;
  std::vector<CharSkin_Save> listCharSkin;  // index = catalogue skin

  // The stored fields, in their stored order: the one list the writer and
  // the reader both follow.
  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v("user_id", self.user_id);
    v("user_name", self.user_name);
    v("version", self.version);
    v("isNew", self.isNew);
    v("starRate", self.starRate);
    v("starRate_Zombie", self.starRate_Zombie);
    v("isSound", self.isSound);
    v("isTutCompleted", self.isTutCompleted);
    v("timeInstall", self.timeInstall);
    v("timeCompletedTutorial", self.timeCompletedTutorial);
    v("time", self.time);
    v("timeQuit", self.timeQuit);
    v("timeOfflineEarning", self.timeOfflineEarning);
    v("timeShowInter", self.timeShowInter);
    v("amountClick_BtnPlay", self.amountClick_BtnPlay);
    v("playTime", self.playTime);
    v("playTime_Session", self.playTime_Session);
    v("playTime_ZombieCity", self.playTime_ZombieCity);
    v("daysPlayed", self.daysPlayed);
    v("sessionCount", self.sessionCount);
    v("secondsPlayed", self.secondsPlayed);
    v("amountInter", self.amountInter);
    v("amountVideo", self.amountVideo);
    v("amountSkinOffer", self.amountSkinOffer);
    v("sttSkinOffer", self.sttSkinOffer);
    v("amountKill_Offer", self.amountKill_Offer);
    v("timeOffer", self.timeOffer);
    v("listSkinOffer", self.listSkinOffer);
    v("idMode", self.idMode);
    v("idMode_old", self.idMode_old);
    v("zombie_level", self.zombie_level);
    v("zombie_level_old", self.zombie_level_old);
    v("idAbility_Cur", self.idAbility_Cur);
    v("idAbility_Cur_1", self.idAbility_Cur_1);
    v("idAbility_Cur_2", self.idAbility_Cur_2);
    v("unlockZombieCity", self.unlockZombieCity);
    v("updateProperty", self.updateProperty);
    v("gameMode", self.gameMode);
    v("gold", self.gold);
    v("goldIcrease", self.goldIcrease);
    v("idMaterial", self.idMaterial);
    v("rank", self.rank);
    v("exp", self.exp);
    v("idWeapon", self.idWeapon);
    v("idSkin", self.idSkin);
    v("listWeapon", self.listWeapon);
    v("idCharSkin", self.idCharSkin);
    v("listCharSkin", self.listCharSkin);
  }

  // The stored text, byte for byte.
  std::string ToJson() const;
  // A record read from stored text, tolerantly: unknown keys ignored, missing
  // keys and values of the wrong type keep the new record's values (the
  // latter with a warning, counted in `warnings`). Nullopt, with the reason
  // in `error`, when the text is not JSON or not an object. `missing`, when
  // given, receives the stored fields the object has no key for.
  static std::optional<GameSave> FromJson(std::string_view text, std::string* error = nullptr, int* warnings = nullptr,
                                          std::vector<std::string>* missing = nullptr);
};
