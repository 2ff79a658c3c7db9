// Match set-up on the real arena scenes and templates, booted the way the
// program starts.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/Random.h"
#include "game/ai/Corona.h"
#include "game/ai/Leader.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/Indicator.h"
#include "game/characters/Obj_3D.h"
#include "game/data/DataLoader.h"
#include "game/match/AllNodes.h"
#include "game/match/Energy.h"
#include "game/match/GameManager.h"
#include "game/services/FireBaseManager.h"
#include "game/services/Settings.h"
#include "game/ui/GUIManager.h"
#include "support/MatchScene.h"

namespace {

class GameManagerArena : public MatchScene {
 protected:
  // The share checks count draws; a fixed seed keeps them from failing on
  // an unlucky clock seed now and then.
  void SetUp() override {
    MatchScene::SetUp();
    Random::InitState(5);
  }

  // One line per table entry: everything a seeded set-up draws.
  std::vector<std::string> FieldLines() const {
    std::vector<std::string> out;
    for (const Ref<CharacterBase>& ref : gui()->listAllChar) {
      if (!ref) {
        out.push_back("none");
        continue;
      }
      const CharacterBase& c = *ref;
      const Vector3 p = c.transform().position();
      std::ostringstream line;
      line << c.gameObject().name << " colour " << c.idMaterial << " gun " << c.idGun << "/" << c.idSkin << " skin "
           << c.idCharSkin << " level " << c.level << " rank " << c.rank << " at " << p.x << "," << p.z;
      if (const auto* bot = dynamic_cast<const Leader*>(&c)) line << " ai " << bot->idAI;
      if (c.characterModel && c.characterModel->weapon) {
        for (const Color& k : c.characterModel->weapon->listColor) line << " " << k.r << "," << k.g << "," << k.b;
      }
      out.push_back(line.str());
    }
    return out;
  }

  // Drops the bots so the next StartGame spawns afresh.
  void ClearField() {
    for (CharacterBase* bot : bots()) DestroyImmediate(&bot->gameObject());
    gui()->listAllChar = {player()};
  }
};

// Survival on a real map: the table is filled from the real templates, the
// count goes down once per bot, and the pickups sit on the roaming route.
TEST_F(GameManagerArena, SurvivalFieldOnARealMap) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 1));
  const Data_Map& map = gm()->listMap[MapOf(FormUI::FormGamePlay_1)];
  ASSERT_EQ(static_cast<int>(gui()->listAllChar.size()), map.maxAI);
  EXPECT_EQ(gui()->listAllChar[0].get(), player());
  EXPECT_EQ(gm()->amountAIWait, map.amountAI - 1 - (map.maxAI - 1));
  for (int i = 1; i < map.maxAI; ++i) {
    auto* bot = dynamic_cast<Leader*>(gui()->listAllChar[i].get());
    ASSERT_NE(bot, nullptr) << i;
    EXPECT_EQ(bot->idChar, i);
    EXPECT_TRUE(bot->CompareTag("Leader"));
    EXPECT_EQ(bot->idTopPlayer, map.amountAI - 1 - i);
    EXPECT_EQ(bot->indicator.get(), gui()->listIndicator[i].get());
    EXPECT_EQ(bot->Hp, gm()->maxHP);
    ASSERT_TRUE(bot->characterModel);
    EXPECT_TRUE(bot->characterModel->weapon);
    EXPECT_TRUE(bot->characterModel->TempAnimator->enabled());  // the stagger is long over
  }
  ASSERT_FALSE(gui()->listEnergy.empty());
  AllNodes& nodes = *AllNodes::Instance;
  for (size_t k = 0; k < gui()->listEnergy.size(); ++k) {
    const Vector3 at = gui()->listEnergy[k]->transform().position();
    const Vector3 node = nodes.nodes_MoveAI[gui()->listIDNode_Energy[k]]->position();
    EXPECT_NEAR(at.x, node.x, 1e-3f);
    EXPECT_NEAR(at.z, node.z, 1e-3f);
  }
}

// Raroza VI at rank 1 (55 % big) for a user who has won a match: the big
// bots of the real template are one size up through the kill credit.
TEST_F(GameManagerArena, BigBotsGrowOnARealMap) {
  save.rank = 1;
  save.gameMode[0].top = 0;
  save.gameMode[0].idMap = MapOf(FormUI::FormGamePlay_0);
  Random::InitState(3);
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_0, false, 0));
  int big = 0;
  for (CharacterBase* bot : bots()) {
    if (bot->level == 1) {
      ++big;
      EXPECT_FLOAT_EQ(bot->Huge, gm()->hugeBase + gm()->hugeLevelUp);
      EXPECT_FLOAT_EQ(bot->transform().localScale().x, bot->Huge);
    } else {
      EXPECT_FLOAT_EQ(bot->Huge, gm()->hugeBase);
    }
  }
  EXPECT_EQ(static_cast<int>(bots().size()), gm()->leaderCount - 1);
  EXPECT_GT(big, 0);
  EXPECT_LT(big, static_cast<int>(bots().size()));
}

// At rank 0 a fresh bot starts one level up on rolls 0-29; a user who has
// done well in Raroza VI but is new to Survival meets only small ones.
TEST_F(GameManagerArena, ShareOfBigBots) {
  save.gameMode[0].top = 0;  // a new save's 9 would count as a veteran
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, false, 0));
  int big = 0, total = 0;
  for (int start = 0; start < 40; ++start) {
    ClearField();
    gm()->StartGame();
    for (CharacterBase* bot : bots()) {
      ++total;
      if (bot->level == 1) {
        ++big;
        EXPECT_EQ(bot->kill_Exp, gm()->amountKill_NextLevel[0]);
        EXPECT_EQ(bot->point_gold, gm()->amountKill_NextLevel[0]);
      } else {
        EXPECT_EQ(bot->level, 0);
        EXPECT_EQ(bot->kill_Exp, 0);
      }
      EXPECT_EQ(bot->Hp, gm()->maxHP);
    }
  }
  EXPECT_EQ(total, 400);
  EXPECT_NEAR(big / 400.0, 0.30, 0.06);

  DataLoader::gameSave->gameMode[0].top = 5;
  DataLoader::gameSave->gameMode[1].bestCore = 3;
  for (int start = 0; start < 5; ++start) {
    ClearField();
    gm()->StartGame();
    for (CharacterBase* bot : bots()) EXPECT_EQ(bot->level, 0);
  }
}

// Survival lowers the opponents to come by one before spawning and by one
// for each bot, which takes the new count as its place.
TEST_F(GameManagerArena, SurvivalCountsDown) {
  save.gameMode[0].top = 0;
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, false, 1));
  const Data_Map& map = gm()->listMap[MapOf(FormUI::FormGamePlay_1)];
  ClearField();
  gm()->StartGame();
  ASSERT_EQ(static_cast<int>(bots().size()), map.maxAI - 1);
  for (int i = 1; i < map.maxAI; ++i) {
    auto* bot = dynamic_cast<Leader*>(gui()->listAllChar[i].get());
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->idTopPlayer, map.amountAI - 1 - i);
    EXPECT_EQ(bot->gameObject().name, "Leader_" + std::to_string(map.amountAI - i) + "_" + bot->namePlayer);
    EXPECT_EQ(bot->idAI, map.dataAIStart);
  }
  EXPECT_EQ(gm()->amountAIWait, map.amountAI - map.maxAI);

  // Skill: a Raroza VI veteran new to Survival meets level 2, else the map's.
  struct Case {
    int top, bestCore, idAI;
  };
  for (Case c : {Case{5, 3, 2}, Case{5, 4, map.dataAIStart}, Case{4, 0, map.dataAIStart}}) {
    DataLoader::gameSave->gameMode[0].top = c.top;
    DataLoader::gameSave->gameMode[1].bestCore = c.bestCore;
    ClearField();
    gm()->StartGame();
    EXPECT_EQ(dynamic_cast<Leader*>(bots()[0])->idAI, c.idAI) << c.top << " " << c.bestCore;
  }
}

// Dudire Dide with 20 % dogs and 10 % hats: rolls 0-19 dogs, 20-89 plain
// zombies, 90-99 hat wearers with two lives. One zombie per start so the
// kept roll is that zombie's.
TEST_F(GameManagerArena, DudireDideRollMix) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, false, 1));
  DataLoader::gameSave->idMode = 2;
  DataLoader::gameSave->zombie_level = 0;
  Data_Level& day = gm()->listDataLevel[0].listLevel[0];
  day.amountEnemy = 400;
  day.maxEnemyExist = 2;
  day.rate_Dog = 20;
  day.rate_MiniBoss = 10;
  std::map<ZombieType, int> kinds;
  for (int start = 0; start < 300; ++start) {
    ClearField();
    gm()->StartGame();
    ASSERT_EQ(bots().size(), 1u);
    auto* z = dynamic_cast<Corona*>(bots()[0]);
    ASSERT_NE(z, nullptr);
    const int r = gm()->rateZombie;
    const ZombieType expected = r < 20 ? ZombieType::Dog : r < 90 ? ZombieType::Zombie : ZombieType::Zombie_Hat;
    ASSERT_EQ(z->zombieType, expected) << "roll " << r;
    ++kinds[expected];
    EXPECT_EQ(z->Hp, expected == ZombieType::Zombie_Hat ? 2 : gm()->maxHP);
    EXPECT_EQ(z->HpMax, z->Hp);
    EXPECT_EQ(z->level, expected == ZombieType::Zombie ? 0 : 1);
    if (expected != ZombieType::Dog) {
      ASSERT_TRUE(z->obj_Hat);
      EXPECT_EQ(z->obj_Hat->activeSelf(), expected == ZombieType::Zombie_Hat);
    }
    EXPECT_EQ(z->namePlayer, "");
    EXPECT_EQ(z->idAI, 9);
    EXPECT_EQ(z->idMaterial, 1);  // 1 mod the palette
    EXPECT_FALSE(z->indicator);   // only the user has a badge here
    EXPECT_EQ(z->idTopPlayer, gm()->amountAIWait);
  }
  EXPECT_NEAR(kinds[ZombieType::Dog] / 300.0, 0.20, 0.06);
  EXPECT_NEAR(kinds[ZombieType::Zombie_Hat] / 300.0, 0.10, 0.05);
  EXPECT_EQ(gm()->amountAIWait, 399);
}

// A seeded start repeats: the same seed in a fresh engine lays out the same
// field, down to each bot's weapon colours.
TEST_F(GameManagerArena, SameSeedSameField) {
  auto field = [&](uint64_t seed) {
    save.rank = 2;  // skins, colour sets and skill bonuses all drawn
    save.gameMode[0].top = 0;
    Random::InitState(seed);
    if (!BootInto(FormUI::FormGamePlay_2, false, 0)) return std::vector<std::string>();
    return FieldLines();
  };
  const std::vector<std::string> first = field(3);
  ASSERT_EQ(first.size(), 11u);
  TearDown();  // a fresh engine, store and statics
  SetUp();
  EXPECT_EQ(field(3), first);
  TearDown();
  SetUp();
  EXPECT_NE(field(4), first);
}

// The start-up waits for the remote configuration, whose answer comes on
// whatever frame the worker finishes. However many frames that takes, the
// same seed lays out the same field and leaves the shared stream in the
// same place, at set-up and after a little time on the home screen. (Once
// play runs the bots act on every fixed step, and where those steps fall
// against the frames depends on how many frames came before.)
TEST_F(GameManagerArena, SameFieldHoweverLongTheStartUpWaits) {
  const Settings shipped = Settings::Current();
  auto field = [&](int answerFrame, int64_t& shownAt) {
    // A missing file: the real answer never comes; the test sends it on answerFrame (never when -1).
    Settings s = shipped;
    s.remoteConfigUrl = Settings::ResolveAddress("no_remote_config.json", folder);
    Settings::SetCurrent(s);
    save.rank = 2;
    save.gameMode[0].top = 0;
    Random::InitState(7);
    int frames = 0;
    betweenFrames = [&frames, answerFrame] {
      if (++frames == answerFrame && FireBaseManager::me) FireBaseManager::me->is_fetch_with_firebase = true;
    };
    std::vector<std::string> out;
    const bool booted = BootInto(FormUI::FormGamePlay_2, false, 0);
    Settings::SetCurrent(shipped);
    if (!booted) return out;
    shownAt = Time::frameCount();
    out = FieldLines();
    Random next = Random::Shared();
    out.push_back("next draw at set-up " + std::to_string(next.NextUInt()));
    Seconds(2.0);  // the staggered animators start
    for (const std::string& line : FieldLines()) out.push_back(line);
    next = Random::Shared();
    out.push_back("next draw on the home screen " + std::to_string(next.NextUInt()));
    return out;
  };
  int64_t soon = 0, later = 0, never = 0;
  const std::vector<std::string> first = field(2, soon);
  ASSERT_EQ(first.size(), 24u);
  TearDown();
  SetUp();
  EXPECT_EQ(field(40, later), first);
  TearDown();
  SetUp();
  EXPECT_EQ(field(-1, never), first);
  // The three really did wait differently.
  EXPECT_LT(soon, later);
  EXPECT_LT(later, never);
}

// A second set-up in the same scene keeps the bots it has and drops those
// the smaller table has no room for.
TEST_F(GameManagerArena, SecondSetUpReusesBots) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, false, 1));
  std::vector<Ref<CharacterBase>> first(gui()->listAllChar.begin() + 1, gui()->listAllChar.end());
  ASSERT_EQ(first.size(), 10u);
  gm()->listMap[MapOf(FormUI::FormGamePlay_1)].maxAI = 6;
  gm()->StartGame();
  ASSERT_EQ(gui()->listAllChar.size(), 6u);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(gui()->listAllChar[i].get(), first[i - 1].get());
  Frames(1);
  for (int i = 6; i < 11; ++i) EXPECT_FALSE(first[i - 1]);
}

// The user's revives belong to one match: setting the field up again gives
// them back.
TEST_F(GameManagerArena, SecondSetUpStartsTheUsersMatchAfresh) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, false, 1));
  PlayerController* user = player();
  ASSERT_NE(user, nullptr);
  user->isReborn_VideoAds = true;
  user->isRebornCount = 2;
  user->amountOpen_Shield = 3;
  gm()->StartGame();
  EXPECT_FALSE(user->isReborn_VideoAds);
  EXPECT_EQ(user->isRebornCount, 0);
  EXPECT_EQ(user->amountOpen_Shield, 0);
}

}  // namespace
