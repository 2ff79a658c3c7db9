// A Dudire Dide day in the real zombie city: the counts and their display,
// the last fifteen, who chases, rebirth and removal, victory and the user's fall.
#include <algorithm>
#include <string>
#include <vector>

#include "game/characters/Indicator.h"
#include "support/ZombieDayScene.h"

namespace {

class Waves : public ZombieDayScene {
 protected:
  // What the wave manager shows as the zombies left, tick by tick.
  std::vector<int> shown;
  void WatchCount() {
    gui()->screen.showZombiesLeft = [this](int n) {
      if (shown.empty() || shown.back() != n) shown.push_back(n);
    };
  }
  void Undying() { player()->Hp = player()->HpMax = 100000; }
};

// 40 to defeat with a table of 10: 9 stand, 31 wait, the display starts at
// 40; the last fifteen get indicators (none before), in table order.
TEST_F(Waves, FortyToDefeatCountsDownWithIndicatorsForTheLastFifteen) {
  ASSERT_TRUE(BootDay(0, [](Data_Level& d) {
    d.amountEnemy = 40;
    d.maxEnemyExist = 10;
  }));
  Undying();
  ASSERT_EQ(zombies().size(), 9u);
  EXPECT_EQ(gm()->amountAIWait, 31);
  WatchCount();
  Tick();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), 40);
  EXPECT_EQ(gui()->amountAILeft, 40);

  while (gui()->amountAILeft > 16) {
    Kill(*living().front());
    Tick();
    for (Corona* z : zombies()) EXPECT_FALSE(z->indicator) << "indicator before the last fifteen";
    ASSERT_FALSE(gm()->isGameEnded);
  }
  EXPECT_FALSE(ZombieCityFlags::is15Enemy);
  Kill(*living().front());
  Tick();
  EXPECT_EQ(gui()->amountAILeft, 15);
  EXPECT_TRUE(ZombieCityFlags::is15Enemy);
  // One each from 1 on (the one killed in that tick took the first free one on its return).
  std::vector<Indicator*> held, first;
  for (Corona* z : living()) {
    ASSERT_TRUE(z->indicator) << z->gameObject().name;
    held.push_back(z->indicator.get());
    first.push_back(gui()->listIndicator[first.size() + 1].get());
  }
  std::sort(held.begin(), held.end());
  std::sort(first.begin(), first.end());
  EXPECT_EQ(held, first);
  // Counted down by one a kill, to the end of the day.
  std::vector<int> expectedShown;
  for (int n = 40; n >= 15; --n) expectedShown.push_back(n);
  EXPECT_EQ(shown, expectedShown);
}

// Before the first kill only a zombie closer than 15 runs; after it every one does.
TEST_F(Waves, ZombiesChaseWithinFifteenOrAfterTheFirstKill) {
  ASSERT_TRUE(BootDay(0));
  Undying();
  Corona& z = *living().front();
  struct Case {
    float distance;
    int killExp;
    Ani_State expected;
  };
  for (const Case c : {Case{16.0f, 0, Ani_State::Walk}, Case{14.0f, 0, Ani_State::Run}, Case{40.0f, 1, Ani_State::Run},
                       Case{16.0f, 0, Ani_State::Walk}}) {
    player()->kill_Exp = c.killExp;
    PlaceAt(z, c.distance);
    // The distance is read where the agent put it after the move.
    Frames(2);
    EXPECT_EQ(z.ani, c.expected) << "at " << FromUser(z) << " with kill_Exp " << c.killExp;
    EXPECT_EQ(z.ani_Apply, c.expected);
  }
}

// A zombie killed while others wait comes straight back, whole, 20 to 50
// from the user; with nobody waiting it leaves the field.
TEST_F(Waves, AKilledZombieComesBackWhileOthersWaitElseLeaves) {
  ASSERT_TRUE(BootDay(0));
  Undying();
  const int waiting = gm()->amountAIWait;
  ASSERT_GT(waiting, 0);
  Corona& z = *living().front();
  const int onField = static_cast<int>(living().size());
  Kill(z);
  Tick();
  EXPECT_TRUE(z.gameObject().activeSelf());
  EXPECT_EQ(z.Hp, z.HpMax);
  EXPECT_EQ(z.isRebornCount, 1);
  EXPECT_EQ(gm()->amountAIWait, waiting - 1);
  EXPECT_EQ(z.idTopPlayer, waiting - 1);
  EXPECT_EQ(static_cast<int>(living().size()), onField);
  EXPECT_GT(FromUser(z), 20.0f);
  EXPECT_LT(FromUser(z), 50.0f);

  gm()->amountAIWait = 0;
  Corona& last = *living().front();
  Kill(last);
  Tick();
  EXPECT_FALSE(last.gameObject().activeSelf());
  EXPECT_EQ(static_cast<int>(living().size()), onField - 1);
}

// Every zombie down and none waiting: the day is won. Each is killed again
// the frame after it returns, before its next tick: that death counts too.
TEST_F(Waves, TheDayIsWonWhenNoneIsLeft) {
  ASSERT_TRUE(BootDay(0));
  Undying();
  for (int guard = 0; guard < 200 && !gm()->isGameEnded; ++guard) {
    for (Corona* z : living()) Kill(*z);
    Frames(1);
  }
  EXPECT_TRUE(gm()->isGameEnded);
  EXPECT_GT(player()->Hp, 0);
  EXPECT_EQ(gui()->amountAILeft, 0);
  EXPECT_EQ(gm()->amountAIWait, 0);
}

// The user falls: the living zombies stand and cheer.
TEST_F(Waves, LivingZombiesWinWhenTheUserDies) {
  ASSERT_TRUE(BootDay(0));
  player()->Hp = 0;
  Frames(2);
  ASSERT_FALSE(living().empty());
  for (Corona* z : living()) EXPECT_EQ(z->ani_Apply, Ani_State::Win) << z->gameObject().name;
}

}  // namespace
