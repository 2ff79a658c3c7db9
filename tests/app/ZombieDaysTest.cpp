// Dudire Dide days 1 to 5 from a fresh save, played by the autopilot through
// the pointer: the day screen's upgrades and ability, the fights, the end
// screen stepping the day, and the first city's boss on day 5.

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "app/AutoplayRun.h"
#include "app/MatchReport.h"
#include "game/match/MatchRules.h"
#include "support/ZombieDayScene.h"

namespace {

class ZombieDays : public ZombieDayScene {};

TEST_F(ZombieDays, DaysOneToFiveThroughThePointer) {
  save.gold = 3000;  // enough for the day screen to have something to buy
  ASSERT_TRUE(BootDay(0));
  // The flow is under test, not the balance: the user cannot fall.
  gm()->isUndying = true;
  player()->Hp = player()->HpMax = 10000;

  bool bossSeen = false;
  AutoplayRun::Settings settings;
  settings.matches = 5;
  settings.mode = MatchRules::kDudireDide;
  settings.matchSeconds = 400.0;
  settings.seed = 5;
  settings.stopRequested = [&] {
    if (DataLoader::gameSave && DataLoader::gameSave->zombie_level == 4 && ZombieCityFlags::haveBoss) bossSeen = true;
    return false;
  };
  AutoplayRun run(*engine, settings);
  std::vector<MatchReport> reports;
  std::string error;
  ASSERT_TRUE(run.Run([&](const MatchReport& r) { reports.push_back(r); }, error)) << error;

  ASSERT_EQ(reports.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reports[i].mode, "Dudire Dide");
    EXPECT_EQ(reports[i].day, i + 1);
    EXPECT_EQ(reports[i].result, "won");
    EXPECT_GT(reports[i].kills, 0);
    EXPECT_TRUE(reports[i].upgrades.has_value());
  }
  EXPECT_TRUE(reports[0].upgrades->empty()) << "no upgrade panel on the first day";
  EXPECT_FALSE(reports[1].upgrades->empty()) << "the gold bought upgrades before day 2";
  EXPECT_TRUE(bossSeen) << "day 5 brings the first city's boss";

  const GameSave& s = *DataLoader::gameSave;
  EXPECT_EQ(s.zombie_level, 5) << "day 5 won leads into the next city";
  EXPECT_EQ(s.zombie_level_old, 5);
  EXPECT_EQ(s.playTime_ZombieCity, 5);
  EXPECT_GT(std::accumulate(s.updateProperty.begin(), s.updateProperty.end(), 0), 0);
  // The end screens from the second day on drew the next day's candidates, never the last first one again.
  EXPECT_NE(s.idAbility_Cur_1, GameSave().idAbility_Cur_1);
  EXPECT_NE(s.idAbility_Cur_1, s.idAbility_Cur_2);
}

}  // namespace
