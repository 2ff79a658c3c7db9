#include "game/ui/FormGamePlay.h"

#include <gtest/gtest.h>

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
