#include "game/ui/FormGamePlay.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "game/data/GameSave.h"
#include "game/data/GameTuning.h"

// The shop markers: the next weapon after the best owned one for a video or
// the gold in hand, the first paid character skin for the gold in hand.
TEST(FormGamePlayTips, ShownWhenSomethingCanBeHadNow) {
  GameTuning tuning;
  tuning.listWeapon.resize(3);
  tuning.listWeapon[1].costUnlock = 100;
  tuning.listWeapon[2].costUnlock = 5000;
  tuning.listWeapon[2].amountVideoAds = 1;
  tuning.listCharSkin.resize(2);
  tuning.listCharSkin[1].costUnlock = 300;

  struct Case {
    int best, gold;
    bool weapon, skin;
  };
  const Case cases[] = {
      {0, 99, false, false},     // one short of the next weapon
      {0, 100, true, false},     // exactly its price
      {1, 0, true, false},       // the next one comes for a video
      {2, 100000, false, true},  // nothing follows the last weapon
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "best " << c.best << ", gold " << c.gold);
    GameSave save;
    save.gold = c.gold;
    EXPECT_EQ(FormGamePlay::WeaponTipShown(tuning, save, c.best), c.weapon);
    EXPECT_EQ(FormGamePlay::CharSkinTipShown(tuning, save), c.skin);
  }

  GameSave rich;
  rich.gold = 1000;
  tuning.listCharSkin.resize(1);
  EXPECT_FALSE(FormGamePlay::CharSkinTipShown(tuning, rich));  // no paid skin in the catalogue
}

namespace {
DateTime At(int day, int hour, int minute, int second = 0) {
  return *DateTime::Parse(std::to_string(100 + day).substr(1) + "/03/2026 " + std::to_string(100 + hour).substr(1) +
                          ":" + std::to_string(100 + minute).substr(1) + ":" + std::to_string(100 + second).substr(1));
}
}  // namespace

// "Day Z" from 17:30 for a player of two days or more, once per day of the month.
TEST(FormGamePlayRules, DayZOfferedFromHalfPastFive) {
  struct Case {
    int hour, minute, daysPlayed;
    std::optional<int> savedDay;
    bool offered;
  };
  const Case cases[] = {
      {17, 29, 2, std::nullopt, false},  // a minute early
      {17, 30, 2, std::nullopt, true},   // on the minute, never started
      {23, 59, 5, 3, true},              // started on another day of the month
      {17, 30, 2, 14, false},            // already started today (the 14th)
      {17, 30, 1, std::nullopt, false},  // first day of play
      {9, 0, 9, std::nullopt, false},    // the morning
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hour << ":" << c.minute << ", days " << c.daysPlayed);
    EXPECT_EQ(FormGamePlay::DayZOffered(At(14, c.hour, c.minute), c.daysPlayed, 2, c.savedDay), c.offered);
  }
}

// Dudire Dide opens twelve minutes after the tutorial; until then minutes and seconds count down.
TEST(FormGamePlayRules, UnlockCountdownText) {
  const DateTime done = At(14, 10, 0);
  struct Case {
    DateTime now;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {done, "12 : 00"},
      {At(14, 10, 4, 55), "07 : 05"},
      {At(14, 10, 5, 30), "06 : 30"},
      {At(14, 10, 11, 1), "00 : 59"},
      {At(14, 10, 12, 0), "00 : 00"},
      {At(14, 10, 12, 1), std::nullopt},  // past: the lock opens
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now.ToString());
    EXPECT_EQ(FormGamePlay::UnlockCountdownText(done, c.now), c.text);
  }
}

// The experience bar: its share of the next rank of 265 units, never wider.
TEST(FormGamePlayRules, ExpBarNeverPastFull) {
  struct Case {
    int exp, threshold;
    float width;
  };
  const Case cases[] = {{0, 150, 0.0f},
                        {75, 150, 132.5f},
                        {150, 150, 265.0f},
                        {400, 150, 265.0f},  // two thresholds' worth still fills it once
                        {10, 0, 265.0f}};    // no next rank: full
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.exp << " of " << c.threshold);
    EXPECT_FLOAT_EQ(FormGamePlay::ExpBarWidth(c.exp, c.threshold), c.width);
  }
}

// The play button's line: the Survival zone and best placement, the Raroza VI best kills.
TEST(FormGamePlayRules, BestCoreLineAndNextDay) {
  GameSave save;
  for (int i = 0; i < GameMode_Save::ModeCount; ++i) save.gameMode.push_back(GameMode_Save::Default(i));
  save.gameMode[1].idMap = 1;
  save.gameMode[1].top = 4;
  save.gameMode[0].bestCore = 17;
  save.idMode = 1;
  EXPECT_EQ(FormGamePlay::BestCoreText(save), "ZONE:2 - BEST:#5");
  save.idMode = 0;
  EXPECT_EQ(FormGamePlay::BestCoreText(save), "BEST : 17");
  save.idMode = 2;
  EXPECT_EQ(FormGamePlay::BestCoreText(save), std::nullopt);
  EXPECT_EQ(FormGamePlay::ZombieCityLevelText(364), "Z");
  EXPECT_EQ(FormGamePlay::ZombieCityLevelText(0), "1");
}
