#pragma once

#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "game/data/Data_AI.h"
#include "game/data/Data_Ability.h"
#include "game/data/Data_Boss.h"
#include "game/data/Data_CharSkin.h"
#include "game/data/Data_ListLevel.h"
#include "game/data/Data_Map.h"
#include "game/data/Data_Property.h"
#include "game/data/FieldRule.h"
#include "game/data/WeaponData.h"

// Everything the match controller is authored with: tuning values, the
// catalogues (an entry's index is its id everywhere) and the debug switches.
// Kept as plain data so the data layer needs no scene types; GameManager
// inherits it.
struct GameTuning {
  int leaderCount = 10;  // character table size; reset at every match start
  int maxHP = 0;
  float moveSpeed = 0.0f;  // the user runs moveSpeed * (Huge + 0.5) * factors + 0.2; bots a 3.4th of that
  // Huge is the body's uniform scale and shows as Huge * 4 metres. At 0.5 the
  // speed, reach, weapon scale and launch offset factors are all exactly 1.
  float hugeBase = 0.0f;
  float hugeLevelUp = 0.0f;
  float time = 0.0f;  // Raroza VI match length, seconds

  std::vector<Color> listColors;             // identity colour per colour index
  std::vector<Color> listColorsChar;         // body colour per colour index
  std::vector<Color> listColors_SkinCustom;  // custom weapon palette
  std::vector<std::string> listName;         // bot names; the last is never drawn

  std::vector<WeaponData> listWeapon;
  std::vector<int> amountKill_NextLevel;
  std::vector<int> amountKill_NextAbility;
  std::vector<int> amountReward_ByTop;
  std::vector<int> amountExp_NextRank;
  std::vector<std::string> sprite_Ranks;

  std::vector<Data_AI> listDataAI;
  std::vector<Data_ListLevel> listDataLevel;
  std::vector<Data_Boss> listDataBoss;
  std::vector<Data_CharSkin> listCharSkin;
  std::vector<Data_Map> listMap;
  std::vector<Data_Ability> listAbility;
  std::vector<Data_Property> listProperty;

  std::string iconMapComingSoon;
  std::vector<std::string> listContentLoading;
  int idContentLoading = 0;
  int idImageLoading = 0;

  int MAX_DAY = 5;
  int idMaxCharSkin_NoSet = 20;
  int goldEarningMax = 50;
  int timeVideoAds = 100;
  int speedRotateCrown = 120;
  int characterLayer = 8;
  int frameRate = 60;

  // Debug switches; all off plays the real game.
  bool isNoUIGamePlay = false;
  bool isUndying = false;
  bool isCheatGold = false;
  bool isSkipTut = false;
  int idSurvival_Map = -1;
  int idZombieCity_Boss = -1;
  bool isNoBanner = false;      // not read
  bool isReset = false;         // not read
  bool isRenderLevel = false;   // not read
  bool play_FirstOpen = false;  // not read

  // The fields of the tuning file, in file order, with their rules (read by
  // CatalogueReader); the catalogues have files of their own.
  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v.Optional("leaderCount", self.leaderCount, FieldRule::Within(1, 100));
    v("maxHP", self.maxHP, FieldRule::Within(1, 100));
    v("moveSpeed", self.moveSpeed, FieldRule::Positive(100.0f, "metres a second"));
    v("hugeBase", self.hugeBase, FieldRule::Positive(10.0f, "a scale"));
    v("hugeLevelUp", self.hugeLevelUp, FieldRule::NotNegative(1.0f, "a scale a level"));
    v("time", self.time, FieldRule::Positive(3600.0f, "seconds"));
    v("listColors", self.listColors);
    v("listColorsChar", self.listColorsChar);
    v("listColors_SkinCustom", self.listColors_SkinCustom);
    v("listName", self.listName);
    v("amountKill_NextLevel", self.amountKill_NextLevel, FieldRule::Rising(1, 1000000));
    v("amountKill_NextAbility", self.amountKill_NextAbility, FieldRule::Rising(2, 1000000));
    v("amountReward_ByTop", self.amountReward_ByTop, FieldRule::Within(0, 1000000, "gold"));
    v("amountExp_NextRank", self.amountExp_NextRank, FieldRule::Within(1, 10000000));
    v("sprite_Ranks", self.sprite_Ranks);
    v("iconMapComingSoon", self.iconMapComingSoon);
    v("listContentLoading", self.listContentLoading);
    v.Optional("idContentLoading", self.idContentLoading, FieldRule::Within(0, 999));
    v.Optional("idImageLoading", self.idImageLoading, FieldRule::Within(0, 999));
    v.Optional("MAX_DAY", self.MAX_DAY, FieldRule::Within(1, 100));
    v.Optional("idMaxCharSkin_NoSet", self.idMaxCharSkin_NoSet, FieldRule::Within(2, 1000));
    v.Optional("goldEarningMax", self.goldEarningMax, FieldRule::Within(0, 1000000, "gold"));
    v.Optional("timeVideoAds", self.timeVideoAds, FieldRule::Within(0, 86400, "seconds"));
    v.Optional("speedRotateCrown", self.speedRotateCrown, FieldRule::Within(-7200, 7200, "degrees a second"));
    v.Optional("characterLayer", self.characterLayer, FieldRule::Within(0, 31, "a physics layer"));
    v.Optional("frameRate", self.frameRate, FieldRule::Within(1, 1000));
    v.Object(
        "debug",
        [&](auto& debug) {
          debug.Optional("isNoUIGamePlay", self.isNoUIGamePlay);
          debug.Optional("isUndying", self.isUndying);
          debug.Optional("isCheatGold", self.isCheatGold);
          debug.Optional("isSkipTut", self.isSkipTut);
          debug.Optional("idSurvival_Map", self.idSurvival_Map, FieldRule::Within(-1, 999));
          debug.Optional("idZombieCity_Boss", self.idZombieCity_Boss, FieldRule::Within(-1, 999));
          debug.Optional("isNoBanner", self.isNoBanner);
          debug.Optional("isReset", self.isReset);
          debug.Optional("isRenderLevel", self.isRenderLevel);
          debug.Optional("play_FirstOpen", self.play_FirstOpen);
        },
        /*required=*/false);
  }
};
