// The zombie itself in a real zombie-city day: chase speeds, the boss of a
// city's fifth day, the mini boss's hat, and the touch that the shield takes.
#include <string>

#include "game/characters/CharacterModel.h"
#include "game/data/Data_Property.h"
#include "support/ZombieDayScene.h"

namespace {

class Zombie : public ZombieDayScene {
 protected:
  void Undying() { player()->Hp = player()->HpMax = 100000; }
  Corona* TheBoss() {
    for (Corona* z : zombies())
      if (z->zombieType == ZombieType::Boss) return z;
    return nullptr;
  }
};

// moveSpeed / 3.4 x (Huge + 0.5) x (multi_Speed + 0.3 for a dog), and 1.25
// times that once the last fifteen are out; the acceleration alike.
TEST_F(Zombie, ChaseSpeedByKindAndTheLastFifteen) {
  ASSERT_TRUE(BootDay(0, [](Data_Level& d) { d.multi_Speed = 0.8f; }));
  Corona& z = *living().front();
  const float base = gm()->moveSpeed / 3.4f * (z.Huge + 0.5f);
  struct Case {
    ZombieType type;
    bool last15;
    float factor;
  };
  for (const Case c : {Case{ZombieType::Zombie, false, 0.8f}, Case{ZombieType::Dog, false, 1.1f},
                       Case{ZombieType::Zombie, true, 1.0f}, Case{ZombieType::Dog, true, 1.375f}}) {
    z.zombieType = c.type;
    ZombieCityFlags::is15Enemy = c.last15;
    EXPECT_NEAR(z.ChaseSpeed(), base * c.factor, 1e-4f) << EnumName(c.type) << " last15 " << c.last15;
    EXPECT_NEAR(z.ChaseAcceleration(), z.followingAccel * c.factor, 1e-4f);
  }
}

// On a city's fifth day the boss is one of the returns, made only once the
// alive and waiting fall below maxEnemyExist + 10: 12 life in the first
// city, 15 in the second; it shrinks as it is hit and never comes back.
struct BossDay {
  int zombieLevel;
  int life;
};
class Boss : public Zombie, public ::testing::WithParamInterface<BossDay> {};

TEST_P(Boss, ComesOnceFewAreLeftAndNeverReturns) {
  ASSERT_TRUE(BootDay(GetParam().zombieLevel));
  Undying();
  const int threshold = Day().maxEnemyExist + 10;
  ASSERT_GE(Day().amountEnemy, threshold) << "the day should start above the boss threshold";
  while (!TheBoss()) {
    ASSERT_GT(gm()->amountAIWait, 0) << "no boss before the waiting ran out";
    // At the return: the others alive and the waiting less the one coming back.
    const int atReturn = static_cast<int>(living().size()) - 1 + gm()->amountAIWait - 1;
    Kill(*living().front());
    Tick();
    EXPECT_EQ(TheBoss() != nullptr, atReturn < threshold) << "left " << gui()->amountAILeft;
  }
  Corona& boss = *TheBoss();
  EXPECT_TRUE(ZombieCityFlags::haveBoss);
  EXPECT_TRUE(boss.isBoss);
  EXPECT_EQ(boss.Hp, GetParam().life);
  EXPECT_EQ(boss.HpMax, GetParam().life);
  EXPECT_EQ(boss.level, 3);
  EXPECT_EQ(boss.namePlayer, "Boss");
  EXPECT_EQ(boss.indicator.get(), gui()->listIndicator[16].get());

  // Hit down to one life it is smaller than when whole.
  const float whole = boss.Huge;
  while (boss.Hp > 1) boss.ReceiveDamage(player(), 1);
  EXPECT_LT(boss.Huge, whole);
  // Later returns make no second boss.
  while (gm()->amountAIWait > 0) {
    Corona* other = nullptr;
    for (Corona* z : living())
      if (z != &boss) other = z;
    ASSERT_TRUE(other);
    Kill(*other);
    Tick();
  }
  int bosses = 0;
  for (Corona* z : zombies()) bosses += z->zombieType == ZombieType::Boss;
  EXPECT_EQ(bosses, 1);
  gm()->amountAIWait = 3;  // some still to come: the boss's death takes none of them
  Kill(boss);
  Tick();
  EXPECT_FALSE(boss.gameObject().activeSelf()) << "the boss is not reborn";
  EXPECT_EQ(gm()->amountAIWait, 3);
}

INSTANTIATE_TEST_SUITE_P(Cities, Boss, ::testing::Values(BossDay{4, 12}, BossDay{9, 15}),
                         [](const ::testing::TestParamInfo<BossDay>& p) {
                           return "zombie_level_" + std::to_string(p.param.zombieLevel);
                         });

// A hat zombie has 2 life points: the first hit knocks the hat off, the second kills.
TEST_F(Zombie, TheHatGoesAtTheFirstHit) {
  ASSERT_TRUE(BootDay(0, [](Data_Level& d) { d.rate_MiniBoss = 100; }));
  Undying();
  Corona& z = *living().front();
  ASSERT_EQ(z.zombieType, ZombieType::Zombie_Hat);
  ASSERT_TRUE(z.obj_Hat);
  EXPECT_EQ(z.Hp, 2);
  EXPECT_TRUE(z.obj_Hat->activeSelf());
  z.ReceiveDamage(player(), 1);
  EXPECT_EQ(z.Hp, 1);
  EXPECT_FALSE(z.obj_Hat->activeSelf());
  z.ReceiveDamage(player(), 1);
  EXPECT_EQ(z.Hp, 0);
  // Reborn with its hat back on.
  Tick();
  EXPECT_EQ(z.Hp, 2);
  EXPECT_TRUE(z.obj_Hat->activeSelf());
}

// A zombie's touch, through the physics contact: with a shield charge the
// charge goes and the user keeps its life for an invincible second; with
// none left the touch takes a life point.
TEST_F(Zombie, TheTouchTakesAShieldChargeBeforeALifePoint) {
  save.updateProperty[static_cast<size_t>(Property::ShieldTime)] = 1;  // one charge a day
  ASSERT_TRUE(BootDay(0));
  player()->Hp = player()->HpMax = 3;
  Corona& z = *living().front();
  auto touch = [&] {
    // Off to one side, then onto the user: a fresh contact.
    PlaceAt(z, 8.0f);
    Frames(2);
    PlaceAt(z, 0.6f);
    Frames(2);
  };
  for (Corona* other : living())
    if (other != &z) other->gameObject().SetActive(false);
  touch();
  EXPECT_EQ(player()->Hp, 3);
  EXPECT_EQ(player()->amountOpen_Shield, 1);
  EXPECT_TRUE(player()->isInvincible);
  ASSERT_TRUE(player()->obj_Shield);
  EXPECT_TRUE(player()->obj_Shield->activeSelf());
  touch();
  EXPECT_EQ(player()->Hp, 3) << "the invincible second ignores touches";
  Seconds(1.1);
  EXPECT_FALSE(player()->isInvincible);
  touch();
  EXPECT_EQ(player()->Hp, 2);
  EXPECT_EQ(player()->amountOpen_Shield, 1);
}

}  // namespace
