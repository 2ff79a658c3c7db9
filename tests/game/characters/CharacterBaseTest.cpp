/*
 * Checks the rules that decide whether a hit counts, what a kill pays, how experience becomes a
 * level, and how a character is sized, tinted and animated. The fixture fills the global save,
 * preferences, match controller and scene tables, and its helpers build a user and bots that join
 * the shared character list. A test puts the mode and the levels in place, then calls the damage,
 * kill, level or material method directly. Results that come at once are read straight after the
 * call, while delayed ones need frames to be run first. Since the rules read the globals during
 * the call, the mode and the controller's lists must be set before it.
 */
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "game/ai/Corona.h"
#include "game/ai/Leader.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/EffectEntity.h"
#include "game/characters/Obj_3D.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataLoader.h"
#include "game/match/AllNodes.h"
#include "game/match/GameManager.h"
#include "game/match/SceneTables.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/ShippedTuning.h"

namespace {

// A match controller and a screen manager on inactive objects (so their own
// start-up stays out of the way), the shipped catalogue, a fresh save with
// the tutorial done, and characters built by hand.
class CharacterBaseTest : public HeadlessEngine {
 protected:
  // The base set-up runs first because the preference folder comes from it. The save is filled by
  // hand and marked as loaded, with sound off and vibration on, so the vibration counts in the
  // tests start from a known state.
  void SetUp() override {
    HeadlessEngine::SetUp();
    DataLoader::Reset();
    DataLoader::gameSave = GameSave{};
    DataLoader::isLoaded = true;
    Save().isTutCompleted = true;
    Save().isSound = false;
    std::filesystem::create_directories(folder);
    prefs = std::make_unique<PrefsStore>(folder / "prefs.json");
    prefs->SetInt("Vibrate", 1);
    // The global holds a plain pointer to a store the fixture owns, so it has to be cleared before
    // the store is released.
    PrefsStore::SetCurrent(prefs.get());

    GameObject& gmObject = GameObject::Create("GameManager");
    gmObject.SetActive(false);
    gm = &gmObject.AddComponent<GameManager>();
    // Assigning through the base type replaces only the tuning part of the controller and leaves
    // its other fields as they were built.
    static_cast<GameTuning&>(*gm) = ShippedTuning();
    GameManager::instance = gm;
    gm->isGameRunning = true;

    GameObject& tablesObject = GameObject::Create("SceneTables");
    tablesObject.SetActive(false);
    tables = &tablesObject.AddComponent<SceneTables>();
    SceneTables::current = tables;
    // The floating texts the screen manager would show, as they are asked for.
    tables->screen.showTextWhenKill = [this](int killPoint) { killTexts.push_back(killPoint); };
    // Both callbacks capture the fixture and only record, so a test can tell a text that was asked
    // for at once from one that comes some frames later.
    tables->screen.showTextWhenSizeUp = [this] { ++sizeTexts; };
  }

  // The global pointers go first, so none of them is left pointing at an object or a store that
  // the later steps release.
  void TearDown() override {
    GameManager::instance = nullptr;
    SceneTables::current = nullptr;
    PrefsStore::SetCurrent(nullptr);
    DataLoader::Reset();
    prefs.reset();
    HeadlessEngine::TearDown();
  }

  // The save is an optional, so this may be called only between SetUp, which fills it, and the
  // reset in TearDown.
  static GameSave& Save() { return *DataLoader::gameSave; }

  // The user's character, started (its first activation reads the save).
  PlayerController& User() {
    // Save fields that the start-up reads must be set before this call, because the frame below
    // runs it. The user goes to the front of the character list even when bots were made earlier.
    GameObject& o = GameObject::Create("Player");
    o.tag = "Player";
    auto& user = o.AddComponent<PlayerController>();
    user.playerController = &user;
    tables->playerInstance = &user;
    tables->listAllChar.insert(tables->listAllChar.begin(), Ref<CharacterBase>(&user));
    Frames(1);
    // Health is written after the first frame, so the tests start from 3 of 3 whatever the
    // start-up put there.
    user.Hp = user.HpMax = 3;
    return user;
  }

  // The bot is returned before any frame has run, so a test can still change its fields or hang
  // objects on it ahead of its start-up. Health and maximum start equal, which the boss test
  // relies on for its ratio.
  template <class T = Leader>
  T& Bot(int idChar, int hp = 1) {
    GameObject& o = GameObject::Create("Leader_" + std::to_string(idChar));
    o.tag = "Leader";
    auto& bot = o.AddComponent<T>();
    bot.leader = &bot;
    // The discarded branch is not instantiated for other types, so T needs a zombie member only
    // when it is Corona.
    if constexpr (std::is_same_v<T, Corona>) bot.zombie = &bot;
    bot.idChar = idChar;
    bot.Hp = bot.HpMax = hp;
    tables->listAllChar.push_back(Ref<CharacterBase>(&bot));
    return bot;
  }

  // Converts seconds to frames at 60 per second. The added half rounds to the nearest frame: 0.35
  // s is 21 frames even if the product comes out just under 21, where plain truncation would give
  // 20.
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

  std::unique_ptr<PrefsStore> prefs;
  GameManager* gm = nullptr;
  SceneTables* tables = nullptr;
  std::vector<int> killTexts;
  int sizeTexts = 0;
};

TEST_F(CharacterBaseTest, AnimationMapHoldsTheBaseParametersByTheirNames) {
  Leader& bot = Bot(1);
  Frames(1);
  const std::vector<Ani_Parameter> expected{Ani_Parameter::IsIdle, Ani_Parameter::IsDead,  Ani_Parameter::IsAttack,
                                            Ani_Parameter::IsWin,  Ani_Parameter::IsDance, Ani_Parameter::IsUlti};
  // The sizes match and the lookup below throws for a missing key, so together they prove that the
  // map holds these six parameters and no others.
  EXPECT_EQ(bot.dic_AniParams.size(), expected.size());
  for (Ani_Parameter p : expected) EXPECT_EQ(bot.dic_AniParams.at(p), Animator::StringToHash(EnumName(p)));
  EXPECT_FALSE(bot.dic_AniParams.contains(Ani_Parameter::IsWalk));
}

// The shield of Dudire Dide: each charge absorbs one hit and makes the user
// untouchable for a second; hits inside that second use nothing.
TEST_F(CharacterBaseTest, ShieldChargesAbsorbHitsAndTheInvincibleSecond) {
  Save().idMode = 2;
  Save().updateProperty[static_cast<size_t>(Property::ShieldTime)] = 3;  // three charges
  PlayerController& user = User();
  GameObject& shield = GameObject::Create("obj_Shield", &user.transform());
  shield.SetActive(false);
  user.obj_Shield = &shield;
  Corona& zombie = Bot<Corona>(1);

  for (int charge = 1; charge <= 3; ++charge) {
    SCOPED_TRACE(charge);
    user.ReceiveDamage(&zombie, 1);
    EXPECT_EQ(user.Hp, 3);
    // The counter goes up with each charge used; it does not count the charges left.
    EXPECT_EQ(user.amountOpen_Shield, charge);
    EXPECT_TRUE(shield.activeSelf());
    EXPECT_TRUE(user.isInvincible);
    Seconds(0.5);
    user.ReceiveDamage(&zombie, 1);  // inside the invincible second
    EXPECT_EQ(user.Hp, 3);
    EXPECT_EQ(user.amountOpen_Shield, charge);
    // Together with the 0.5 s above this makes 1.1 s since the hit, just past the invincible
    // second, so the next pass meets a user who can be hit again.
    Seconds(0.6);
    EXPECT_FALSE(shield.activeSelf());
    EXPECT_FALSE(user.isInvincible);
  }
  // All three charges are spent, so the fourth hit reaches the health, 3 to 2, and the counter
  // stays at 3.
  user.ReceiveDamage(&zombie, 1);
  EXPECT_EQ(user.Hp, 2);
  EXPECT_EQ(user.amountOpen_Shield, 3);
  EXPECT_FALSE(shield.activeSelf());
}

// When hits count: outside a running match only Survival goes on, and there
// only while its outcome is still open.
TEST_F(CharacterBaseTest, HitsCountOnlyWhileTheOutcomeIsOpen) {
  // The first four fields are the state at the moment of the hit; lands tells whether the bot
  // should lose a point of health.
  struct Case {
    int mode;
    bool running;
    bool userAlive;
    int botsLeft;
    bool lands;
  };
  // In modes 0 and 2 a stopped match blocks the hit even with the user alive and 5 bots left. In
  // mode 1 the running flag does not decide: a live user with 0 bots left has won, so the hit is
  // refused although the match runs, and a dead user with 1 bot left leaves that bot as winner.
  // With 2 bots left and the user dead the outcome is open and the hit lands.
  const Case cases[] = {
      {0, true, true, 0, true},  {0, false, true, 5, false},  {2, false, true, 5, false}, {1, false, true, 3, true},
      {1, true, true, 0, false}, {1, false, false, 1, false}, {1, false, false, 2, true}, {1, true, false, 0, true},
  };
  PlayerController& user = User();
  Leader& bot = Bot(1, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " running " << c.running << " userAlive " << c.userAlive
                                    << " botsLeft " << c.botsLeft);
    Save().idMode = c.mode;
    gm->isGameRunning = c.running;
    // The user is also the one who strikes, so the rows with a dead user show that a hit still
    // lands after its owner has died.
    user.Hp = c.userAlive ? 3 : 0;
    tables->amountAILeft = c.botsLeft;
    // Health is refilled for each row, so a hit that lands always reads 4 and a refused one 5.
    bot.Hp = 5;
    bot.ReceiveDamage(&user, 1);
    EXPECT_EQ(bot.Hp, c.lands ? 4 : 5);
  }
}

// Two projectiles in one tick: the first kills and is credited, the second
// finds the victim dead and changes nothing.
TEST_F(CharacterBaseTest, SecondHitAfterTheKillDoesNothing) {
  Save().idMode = 1;
  User();
  Leader& first = Bot(1);
  Leader& second = Bot(2);
  Leader& victim = Bot(3, 1);
  // Both hits come without a frame between them, so the death has to be recorded inside the first
  // call for the second to see it.
  victim.ReceiveDamage(&first, 1);
  victim.ReceiveDamage(&second, 1);
  EXPECT_EQ(victim.Hp, 0);
  EXPECT_EQ(victim.idCharKillBy, 1);
  // The victim is level 0 and pays its level + 1, which is 1 experience and 1 point.
  EXPECT_EQ(first.kill_Exp, 1);
  EXPECT_EQ(first.point_gold, 1);
  EXPECT_EQ(second.kill_Exp, 0);
  EXPECT_EQ(second.point_gold, 0);
}

// In mode 2 a zombie that kills the user is still recorded as the killer, but gets no experience,
// points or level. The user's own kill is paid in full.
TEST_F(CharacterBaseTest, ZombieCityCreditsOnlyTheUsersKills) {
  Save().idMode = 2;
  PlayerController& user = User();
  Corona& zombie = Bot<Corona>(1);
  Corona& victim = Bot<Corona>(2);
  victim.level = 5;

  user.Hp = 1;  // no shield bought
  user.ReceiveDamage(&zombie, 1);
  EXPECT_EQ(user.Hp, 0);
  EXPECT_EQ(user.idCharKillBy, 1);
  EXPECT_EQ(zombie.kill_Exp, 0);
  EXPECT_EQ(zombie.point_gold, 0);
  EXPECT_EQ(zombie.level, 0);

  // The user's kill: no level bonus, experience is the victim's level + 1,
  // and a new level is one more weapon per throw.
  user.Hp = 3;
  victim.ReceiveDamage(&user, 1);
  EXPECT_EQ(user.kill_Exp, 6);
  EXPECT_EQ(user.point_gold, 6);
  // The 6 experience reaches the first ability threshold but not the second, so the level goes
  // from 0 to 1 and the weapon count from 1 to 2.
  EXPECT_EQ(user.level, 1);
  EXPECT_EQ(user.BulletCount, 2);
}

// GoldMiner doubles the points of every killer; outside Dudire Dide the
// experience is not doubled.
TEST_F(CharacterBaseTest, GoldMinerDoublesPoints) {
  Save().idMode = 1;
  struct Case {
    Ability ability;
    bool byUser;
    int points;
  };
  // The victim is level 2, so a kill pays 2 + 1 = 3 points, and 3 * 2 = 6 with the ability on. The
  // experience stays 3 in all four rows.
  const Case cases[] = {{Ability::None, false, 3},
                        {Ability::GoldMiner, false, 6},
                        {Ability::None, true, 3},
                        {Ability::GoldMiner, true, 6}};
  PlayerController& user = User();
  Leader& bot = Bot(1);
  Leader& victim = Bot(2);
  victim.level = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << EnumName(c.ability) << (c.byUser ? " user" : " bot"));
    gm->ability_Cur = c.ability;
    CharacterBase& killer = c.byUser ? static_cast<CharacterBase&>(user) : bot;
    // Experience of 3 passes the first threshold of 2, so a killer ends its row with a higher
    // level. Without this reset the next row would start from that level and add to the old
    // points.
    killer.point_gold = killer.kill_Exp = killer.level = 0;
    victim.Hp = 1;
    victim.ReceiveDamage(&killer, 1);
    EXPECT_EQ(killer.point_gold, c.points);
    EXPECT_EQ(killer.kill_Exp, 3);
  }
}

// Raroza VI's catch-up: bots gain on a leading user, a far-behind user is
// not hunted with bonuses, and a leading user gets 1 experience per kill.
TEST_F(CharacterBaseTest, RarozaCatchUpRule) {
  Save().idMode = 0;
  // The user's place counts from zero, so 0 is first and 5 is sixth. The plain gain fits victim
  // level minus killer level plus 1: 6 - 0 + 1 = 7 for the bot and 6 - 4 + 1 = 3 for the user.
  // Against a leading user the bot also gets the user's lead over the second, 4 - 1 = 3, and one
  // more, 11 in all.
  struct Case {
    const char* name;
    bool byUser;
    int userTop;
    size_t standings;
    int gain;
  };
  // The victim is level 6, the killing bot level 0, the user level 4, the
  // second in the standings level 1.
  const Case cases[] = {
      {"bot, user third", false, 2, 2, 7},
      {"bot, user fifth place", false, 4, 2, 7},
      {"bot, user sixth", false, 5, 2, 1},
      {"bot, user first", false, 0, 2, 6 + (4 - 1) + 1 + 1},
      {"user first", true, 0, 2, 1},
      {"user third", true, 2, 2, 3},
      {"bot, one in the standings", false, 5, 1, 7},
      {"user first, one in the standings", true, 0, 1, 3},
  };
  PlayerController& user = User();
  Leader& bot = Bot(1);
  Leader& second = Bot(2);
  Leader& victim = Bot(3);
  second.level = 1;
  victim.level = 6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Levels are set again for every row because a kill can raise them, and the gain depends on
    // the levels of both sides.
    user.level = 4;
    user.top = c.userTop;
    bot.level = 0;
    user.kill_Exp = bot.kill_Exp = 0;
    gm->sortedDataForUI = {Ref<CharacterBase>(&user), Ref<CharacterBase>(&second)};
    // Cutting the list to one entry removes the second place that the lead is measured against.
    // Both rows with one entry then expect the plain gain, 7 for the bot even with the user sixth
    // and 3 for the user even when first.
    gm->sortedDataForUI.resize(c.standings);
    CharacterBase& killer = c.byUser ? static_cast<CharacterBase&>(user) : bot;
    victim.Hp = 1;
    victim.ReceiveDamage(&killer, 1);
    EXPECT_EQ(killer.kill_Exp, c.gain);
  }
}

TEST_F(CharacterBaseTest, LevelsAtAndBelowThresholds) {
  Save().idMode = 1;
  Leader& bot = Bot(1);
  // The rows with 1 and 2 experience are written for a first threshold of 2, so the test stops
  // here if the tuning differs.
  ASSERT_EQ(gm->amountKill_NextLevel.front(), 2);
  struct Case {
    int exp;
    int level;
  };
  const int last = static_cast<int>(gm->amountKill_NextLevel.size());
  // A level is the position of a reached threshold counted from 1, and reaching it exactly is
  // enough: 1 experience gives level 0 and 2 gives level 1. The last row shows that the level
  // cannot pass the length of the table.
  const Case cases[] = {{0, 0},
                        {1, 0},
                        {2, 1},
                        {gm->amountKill_NextLevel[1] - 1, 1},
                        {gm->amountKill_NextLevel[1], 2},
                        {gm->amountKill_NextLevel.back(), last},
                        {100000, last}};
  for (const Case& c : cases) {
    bot.kill_Exp = c.exp;
    EXPECT_EQ(bot.ReloadLevel(), c.level) << "kill_Exp " << c.exp;
  }
  // The highest threshold reached counts, even past one that is not.
  gm->amountKill_NextLevel = {2, 10, 5};
  // The thresholds are now out of order. Experience of 6 misses the 10 in second place but reaches
  // the 5 in third, so the level is 3; a search that stopped at the first miss would give 1.
  bot.kill_Exp = 6;
  EXPECT_EQ(bot.ReloadLevel(), 3);
}

// Dudire Dide: the user's extra weapons stop at the bought cap; zombies have none.
TEST_F(CharacterBaseTest, BulletCapLimitsTheUsersWeaponLevel) {
  Save().idMode = 2;
  PlayerController& user = User();
  Corona& zombie = Bot<Corona>(1);
  const auto cap = static_cast<size_t>(Property::BulletCap);
  const std::vector<float>& values = gm->listProperty[cap].valueUpgrade;
  const int all = static_cast<int>(gm->amountKill_NextAbility.size());
  // This much experience is meant to reach every threshold, so only the bought cap can hold the
  // user's level down while the zombie gets the full count.
  user.kill_Exp = zombie.kill_Exp = 100000;
  for (int upgrade = 0; upgrade < static_cast<int>(values.size()); ++upgrade) {
    Save().updateProperty[cap] = upgrade;
    EXPECT_EQ(user.ReloadLevel(), std::min(static_cast<int>(values[static_cast<size_t>(upgrade)]), all))
        << "upgrade " << upgrade;
    EXPECT_EQ(zombie.ReloadLevel(), all);
  }
  Save().updateProperty[cap] = 1;  // a cap of 2
  ASSERT_EQ(values[1], 2.0f);
  // With experience for one threshold the level is 1 although the cap allows 2: the cap limits the
  // level and does not grant any.
  user.kill_Exp = gm->amountKill_NextAbility[0];
  EXPECT_EQ(user.ReloadLevel(), 1);

  // The cap is compared as a real number: 1.5 lets the second level through.
  gm->listProperty[cap].valueUpgrade = {1.5f};
  // The list above now has a single entry, so the bought step must go back to 0 to stay inside it.
  // The cap of 1.5 still lies above 1, so a second level is allowed; cutting it to a whole number
  // first would stop at 1.
  Save().updateProperty[cap] = 0;
  user.kill_Exp = 100000;
  EXPECT_EQ(user.ReloadLevel(), 2);
}

// A level step without a kill (the match start): sized for level 1 with the
// effect, but no size text and no vibration; before the tutorial is done,
// nothing at all.
TEST_F(CharacterBaseTest, LevelStepWithoutAKill) {
  Save().idMode = 1;
  // Each pass builds its own user, because the size and the effect left by the finished tutorial
  // would hide that the second pass changes nothing.
  for (bool tutorialDone : {true, false}) {
    SCOPED_TRACE(tutorialDone);
    Save().isTutCompleted = tutorialDone;
    PlayerController& user = User();
    GameObject& effectObject = GameObject::Create("effect_LevelUp", &user.transform());
    effectObject.SetActive(false);
    user.effect_LevelUp = &effectObject.AddComponent<EffectEntity>();
    sizeTexts = 0;
    // The count runs on for the whole test, so each pass compares with its own starting value.
    const int vibrations = platform->VibrateCount();
    const float scale = user.transform().localScale().x;

    user.IncreaseKill(Ability::StartBigger, nullptr);
    // Four frames are about 0.067 s, enough to get past the 0.05 s delay of the level feedback.
    Frames(4);
    // The size is that of one level step, base plus one increment, although the level itself stays
    // 0.
    const float huge = gm->hugeBase + gm->hugeLevelUp;
    EXPECT_FLOAT_EQ(user.Huge, tutorialDone ? huge : 0.5f);
    EXPECT_FLOAT_EQ(user.transform().localScale().x, tutorialDone ? huge : scale);
    EXPECT_EQ(user.level, 0);
    EXPECT_EQ(effectObject.activeSelf(), tutorialDone);
    EXPECT_EQ(sizeTexts, 0);
    EXPECT_EQ(platform->VibrateCount(), vibrations);
    Destroy(&user.gameObject());
    // The list is emptied before the frame that follows the destroy call, so it no longer refers
    // to the user that is going away.
    tables->listAllChar.clear();
    Frames(1);
  }
}

// The user's kill: the kill text and the points at once; with a new level the
// size text and a long buzz 0.05 s later, without one a short buzz at once.
TEST_F(CharacterBaseTest, UsersKillFeedback) {
  Save().idMode = 1;
  PlayerController& user = User();
  Leader& victim = Bot(1);
  victim.level = 1;

  user.kill_Exp = 0;  // one kill with bonus 1 reaches the first threshold (2)
  victim.ReceiveDamage(&user, 1);
  EXPECT_EQ(killTexts, std::vector<int>{2});
  EXPECT_EQ(sizeTexts, 0);
  EXPECT_EQ(user.level, 1);
  // The new level holds the buzz back for the delay, while the kill text has already been asked
  // for.
  EXPECT_EQ(platform->VibrateCount(), 0);
  Frames(4);
  EXPECT_EQ(platform->VibrateCount(), 1);
  EXPECT_EQ(platform->LastVibrateMilliseconds(), 50);
  EXPECT_EQ(sizeTexts, 1);

  victim.Hp = 1;
  victim.level = 0;
  victim.ReceiveDamage(&user, 1);  // 3 experience: still level 1
  EXPECT_EQ(user.level, 1);
  EXPECT_EQ(killTexts, (std::vector<int>{2, 1}));
  EXPECT_EQ(platform->VibrateCount(), 2);
  EXPECT_EQ(platform->LastVibrateMilliseconds(), 25);
  Frames(4);
  EXPECT_EQ(sizeTexts, 1);

  prefs->SetInt("Vibrate", 0);
  victim.Hp = 1;
  victim.ReceiveDamage(&user, 1);
  // The wait covers both the buzz that comes at once and the delayed one, so an unchanged count
  // means neither was given.
  Frames(4);
  EXPECT_EQ(platform->VibrateCount(), 2);
}

// The level-up burst plays for everyone but the zombies and bots of Dudire Dide.
TEST_F(CharacterBaseTest, LevelUpEffectSkipsTheBotsOfTheZombieCity) {
  struct Case {
    int mode;
    bool user;
    bool plays;
  };
  // The bot is a plain Leader in all its rows, so in mode 2 the burst is withheld because of the
  // mode and not because of the zombie type.
  const Case cases[] = {{0, false, true}, {1, false, true}, {2, false, false}, {2, true, true}, {1, true, true}};
  PlayerController& user = User();
  Leader& bot = Bot(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.user ? " user" : " bot"));
    Save().idMode = c.mode;
    CharacterBase& who = c.user ? static_cast<CharacterBase&>(user) : bot;
    GameObject& effectObject = GameObject::Create("effect_LevelUp", &who.transform());
    effectObject.SetActive(false);
    who.effect_LevelUp = &effectObject.AddComponent<EffectEntity>();
    who.IncreaseKill(Ability::None, nullptr);
    EXPECT_FALSE(effectObject.activeSelf());  // 0.05 s later, not at once
    Frames(4);
    EXPECT_EQ(effectObject.activeSelf(), c.plays);
    // Every row hangs a new inactive effect on the character, so a burst started by an earlier row
    // cannot pass for this one.
    Destroy(&effectObject);
    Frames(1);
  }
}

// Before the tutorial is done a kill still pays, but the level stays and
// only the short buzz of a kill without a level is given.
TEST_F(CharacterBaseTest, KillBeforeTheTutorialKeepsTheLevel) {
  Save().idMode = 1;
  Save().isTutCompleted = false;
  PlayerController& user = User();
  Leader& victim = Bot(1);
  victim.level = 3;
  victim.ReceiveDamage(&user, 1);
  EXPECT_EQ(user.point_gold, 4);
  EXPECT_EQ(user.kill_Exp, 4);
  // The 4 experience is past the first threshold of 2 and would give level 1 once the tutorial is
  // done; here it is only stored.
  EXPECT_EQ(user.level, 0);
  EXPECT_FLOAT_EQ(user.Huge, 0.5f);
  EXPECT_EQ(platform->VibrateCount(), 1);
  EXPECT_EQ(platform->LastVibrateMilliseconds(), 25);
}

// A value outside the known abilities changes neither the weapon count nor the size. It is logged
// as an error, and the delayed burst still follows.
TEST_F(CharacterBaseTest, AbilityAboveTheLastLogsAndStillPlaysTheFeedback) {
  Save().idMode = 2;
  PlayerController& user = User();
  GameObject& effectObject = GameObject::Create("effect_LevelUp", &user.transform());
  effectObject.SetActive(false);
  user.effect_LevelUp = &effectObject.AddComponent<EffectEntity>();
  LogCapture log;
  user.IncreaseKill(static_cast<Ability>(18), nullptr);
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Lỗi Next Level"});
  EXPECT_EQ(user.BulletCount, 1);
  EXPECT_FLOAT_EQ(user.Huge, 0.5f);
  Frames(4);
  EXPECT_TRUE(effectObject.activeSelf());

  // A valid ability after the bad one works as usual and raises the weapon count from 1 to 2.
  user.IncreaseKill(Ability::BulletPlus, nullptr);
  EXPECT_EQ(user.BulletCount, 2);
}

TEST_F(CharacterBaseTest, ZombieHitsDropTheHatAndShrinkTheBoss) {
  Save().idMode = 2;
  PlayerController& user = User();
  // Two points of health keep this zombie alive after the hit, so the hat is seen to go on a wound
  // and not only on death.
  Corona& hat = Bot<Corona>(1, 2);
  hat.zombieType = ZombieType::Zombie_Hat;
  GameObject& hatObject = GameObject::Create("obj_Hat", &hat.transform());
  hat.obj_Hat = &hatObject;
  hat.ReceiveDamage(&user, 1);
  EXPECT_FALSE(hatObject.activeSelf());

  Corona& boss = Bot<Corona>(2, 12);
  boss.zombieType = ZombieType::Boss;
  boss.level = 3;
  boss.ReceiveDamage(&user, 1);
  // The boss goes from 12 to 11 health, so its level part shrinks to 11/12: 3 levels count as 2.75
  // increments, on top of the base and a fixed 0.05.
  const float expected = gm->hugeBase + 0.05f + gm->hugeLevelUp * 3.0f * (11.0f / 12.0f);
  EXPECT_FLOAT_EQ(boss.Huge, expected);
  EXPECT_FLOAT_EQ(boss.transform().localScale().y, expected);
}

TEST_F(CharacterBaseTest, ScaleCharKeepsTheCrownItsOwnSize) {
  Leader& bot = Bot(1);
  GameObject& crown = GameObject::Create("obj_Crown", &bot.transform());
  // The crown starts at 3, so the check below fails if ScaleChar leaves its local scale alone
  // instead of setting it to 1.
  crown.transform().SetLocalScale(Vector3(3.0f));
  bot.obj_Crown = &crown;
  bot.ScaleChar(4);
  EXPECT_FLOAT_EQ(bot.Huge, gm->hugeBase + 4.0f * gm->hugeLevelUp);
  EXPECT_EQ(bot.transform().localScale(), Vector3(bot.Huge));
  EXPECT_EQ(crown.transform().localScale(), Vector3(1.0f));
}

// A character dressed by hand: a body, one loose part with two colours, one
// skinned slot and a hand weapon.
class ChangeMaterialTest : public CharacterBaseTest {
 protected:
  // Plain pointers to components that belong to their game objects; they are good only while the
  // dressed bot exists.
  struct Dressed {
    Leader* bot;
    MeshRenderer* part;
    SkinnedMeshRenderer* slot;
    MeshRenderer* weapon;
  };

  // Callers cast the result to the skinned type, which is valid only when they passed true for
  // skinned. Each renderer gets its own new materials, so tinting one cannot show up on another.
  static MeshRenderer& Renderer(GameObject& o, int materials, bool skinned = false) {
    MeshRenderer& r = skinned ? o.AddComponent<SkinnedMeshRenderer>() : o.AddComponent<MeshRenderer>();
    for (int i = 0; i < materials; ++i) r.sharedMaterials.push_back(std::make_shared<Material>("m"));
    return r;
  }

  Dressed Dress() {
    Leader& bot = Bot(1);
    bot.idMaterial = 2;
    bot.mesh3D = &static_cast<SkinnedMeshRenderer&>(Renderer(GameObject::Create("body", &bot.transform()), 1, true));
    auto& model = GameObject::Create("Model", &bot.transform()).AddComponent<CharacterModel>();
    bot.characterModel = &model;

    auto& part = GameObject::Create("hat", &bot.transform()).AddComponent<Obj_3D>();
    part.mesh3D = &Renderer(part.gameObject(), 2);
    part.listColor = {Color(1, 0, 0, 1), Color(0, 1, 0, 1)};
    // Entry 0 carries the loose part and entry 1 the skinned slot, so both ways of wearing
    // something are covered by one bot.
    model.listSkinModel[0].obj_3D = &part;
    auto& slot = static_cast<SkinnedMeshRenderer&>(Renderer(GameObject::Create("pants", &bot.transform()), 1, true));
    model.listSkinModel[1].skinMesh3D = &slot;

    auto& weapon = GameObject::Create("weapon", &bot.transform()).AddComponent<Obj_3D>();
    weapon.mesh3D = &Renderer(weapon.gameObject(), 1);
    weapon.listColor = {Color(0.2f, 0.4f, 0.6f, 1.0f)};
    model.weapon = &weapon;
    return {&bot, part.mesh3D.get(), &slot, weapon.mesh3D.get()};
  }
};

TEST_F(ChangeMaterialTest, DeadHalvesEveryColourAndAliveRestoresIt) {
  Save().idMode = 1;
  Dressed d = Dress();
  d.bot->idCharSkin = 0;
  // A negative material on the skin leaves the choice to the bot's own idMaterial, which is 2 and
  // gives the colours expected below.
  ASSERT_LT(gm->listCharSkin[0].idMaterial, 0);
  const Color body = gm->listColorsChar[2];
  // Dead comes twice with alive between, which shows that the tint starts from the original
  // colours each time: 0.5, 1, 0.5. Halving whatever the material holds would never bring the full
  // colour back.
  for (bool dead : {true, false, true}) {
    SCOPED_TRACE(dead);
    const float k = dead ? 0.5f : 1.0f;
    d.bot->ChangeMaterial(dead, -99);
    // The bot's own colour field comes from a different list than the body and is not darkened.
    EXPECT_EQ(d.bot->color, gm->listColors[2]);
    EXPECT_EQ(d.bot->mesh3D->material()->color(), body * k);
    EXPECT_EQ(d.bot->mesh3D->material()->mainTexture(), nullptr);
    EXPECT_EQ(d.part->materials()[0]->color(), Color(1, 0, 0, 1) * k);
    EXPECT_EQ(d.part->materials()[1]->color(), Color(0, 1, 0, 1) * k);
    // The slot has no colour list of its own, so it goes between white and mid grey with alpha
    // kept at 1, while the other expected colours are scaled with their alpha.
    EXPECT_EQ(d.slot->materials()[0]->color(), dead ? Color(0.5f, 0.5f, 0.5f, 1.0f) : Color(1.0f));
    EXPECT_EQ(d.weapon->materials()[0]->color(), Color(0.2f, 0.4f, 0.6f, 1.0f) * k);
  }
}

TEST_F(ChangeMaterialTest, SkinMaterialOverridesTheOwnColour) {
  Save().idMode = 1;
  Dressed d = Dress();
  Data_CharSkin plain;
  plain.idMaterial = 3;
  Data_CharSkin textured = plain;
  textured.texure_Skin = "tex_test_skin";
  TextureLibrary::Current().Register("tex_test_skin", [] { return Texture(2, 2, "tex_test_skin"); });
  gm->listCharSkin = {Data_CharSkin{}, plain, textured};

  // The skin is named in the call while the bot's own skin field is left alone. Its material 3
  // wins over the bot's 2.
  d.bot->ChangeMaterial(true, 1);
  EXPECT_EQ(d.bot->color, gm->listColors[3]);
  EXPECT_EQ(d.bot->mesh3D->material()->color(), gm->listColorsChar[3] * 0.5f);

  d.bot->idCharSkin = 2;
  d.bot->ChangeMaterial(false, -99);  // the own skin
  EXPECT_NE(d.bot->mesh3D->material()->mainTexture(), nullptr);
  // A skin with a texture sets the body colour to white so the texture shows untinted, and death
  // halves that white.
  EXPECT_EQ(d.bot->mesh3D->material()->color(), Color(1.0f));
  d.bot->ChangeMaterial(true, -99);
  EXPECT_EQ(d.bot->mesh3D->material()->color(), Color(0.5f));
}

TEST_F(ChangeMaterialTest, ZombieCityBotsKeepTheirPartsAndWeapon) {
  Save().idMode = 2;
  Dressed d = Dress();
  d.bot->ChangeMaterial(true, -99);
  EXPECT_EQ(d.bot->mesh3D->material()->color(), gm->listColorsChar[2] * 0.5f);
  // White is what a new material holds here, so these three checks mean that the parts, the slot
  // and the weapon were not touched.
  EXPECT_EQ(d.part->materials()[0]->color(), Color(1.0f));
  EXPECT_EQ(d.slot->materials()[0]->color(), Color(1.0f));
  EXPECT_EQ(d.weapon->materials()[0]->color(), Color(1.0f));
}

TEST_F(CharacterBaseTest, EnableWeaponShowsTheHandModelThenClearsTheAttack) {
  Leader& bot = Bot(1);
  auto& model = GameObject::Create("Model", &bot.transform()).AddComponent<CharacterModel>();
  bot.characterModel = &model;
  auto& weapon = GameObject::Create("weapon", &bot.transform()).AddComponent<Obj_3D>();
  model.weapon = &weapon;
  weapon.gameObject().SetActive(false);
  bot.isAutoAttack = true;
  Frames(1);

  // The checks fall at 0.35, 0.45, 0.95 and 1.05 s after this call. The model must therefore
  // appear between the first two, and the attack flag must drop between the last two, well after
  // the weapon is back.
  bot.EnableWeapon();
  Seconds(0.35);
  EXPECT_FALSE(weapon.gameObject().activeSelf());
  Seconds(0.1);
  EXPECT_TRUE(weapon.gameObject().activeSelf());
  EXPECT_TRUE(bot.isAutoAttack);
  Seconds(0.5);
  EXPECT_TRUE(bot.isAutoAttack);
  Seconds(0.1);
  EXPECT_FALSE(bot.isAutoAttack);
}

TEST_F(CharacterBaseTest, BotsAndZombiesSetUpTheirLoopOnFirstActivation) {
  GameObject::Create("Ground").AddComponent<NavMeshSurface>().size = {80, 80};
  GameObject& nodesObject = GameObject::Create("AllNodes");
  auto& nodes = nodesObject.AddComponent<AllNodes>();
  for (int i = 0; i < 6; ++i) {
    GameObject& n = GameObject::Create("node_" + std::to_string(i), &nodesObject.transform());
    // The nodes stand 10 apart on one line, from x = -25 to x = 25, so each has its own position
    // and a wrong target cannot match by chance.
    n.transform().SetPosition(Vector3(static_cast<float>(i) * 10.0f - 25.0f, 0.0f, 3.0f));
    nodes.nodes_MoveAI.push_back(&n.transform());
  }
  Data_CharSkin range;
  range.property = Property_CharSkin::Range;
  range.valueProperty = 20;
  gm->listCharSkin = {Data_CharSkin{}, range};

  Leader& bot = Bot(4);
  bot.idCharSkin = 1;
  bot.gameObject().SetActive(false);  // the skin is read on each activation
  bot.gameObject().SetActive(true);
  Corona& zombie = Bot<Corona>(5);
  auto& agent = zombie.gameObject().AddComponent<NavMeshAgent>();
  agent.SetEnabled(false);  // as the templates build it
  zombie.thisAgent = &agent;
  Frames(1);

  EXPECT_EQ(bot.ani, Ani_State::OutGame_Idle);
  EXPECT_EQ(bot.ani_Apply, Ani_State::None);
  EXPECT_EQ(bot.idNodeMove, 0);
  EXPECT_EQ(bot.listIDNodeMove, nodes.getIDNodeMoveAI(4));
  // The lookup has two steps: the bot's list holds node numbers, and those numbers index the
  // scene's nodes.
  EXPECT_EQ(bot.pos_TargetMove, nodes.nodes_MoveAI[bot.listIDNodeMove[0]]->position());
  // The skin's value is a percentage, so 20 becomes 0.2.
  EXPECT_FLOAT_EQ(bot.range_CharSkin, 0.2f);

  EXPECT_EQ(zombie.ani, Ani_State::Walk);
  EXPECT_EQ(zombie.listIDNodeMove, nodes.getIDNodeMoveAI(5));
  EXPECT_EQ(zombie.pos_TargetMove, nodes.nodes_MoveAI[zombie.listIDNodeMove[0]]->position());
  // A zombie replaces the base set of six parameters with these two, so code that looks up another
  // one must not assume it is there.
  EXPECT_EQ(zombie.dic_AniParams.size(), 2u);
  EXPECT_TRUE(zombie.dic_AniParams.contains(Ani_Parameter::IsWalk));
  EXPECT_TRUE(zombie.dic_AniParams.contains(Ani_Parameter::IsWin));
  EXPECT_FLOAT_EQ(zombie.range_CharSkin, 0.0f);
  // The zombie sets off slowly for its first node at once.
  EXPECT_TRUE(agent.enabled());
  EXPECT_FLOAT_EQ(agent.speed, 0.08f);
  EXPECT_FLOAT_EQ(agent.acceleration, 0.08f);
  EXPECT_NEAR(glm::distance(agent.destination(), zombie.pos_TargetMove), 0.0f, 0.1f);

  // A new skin is read again on the next activation.
  bot.idCharSkin = 0;
  // No frame runs after the toggle, so the skin has to be read inside the activation itself. Skin
  // 0 has no range property, which puts the bonus back to 0.
  bot.gameObject().SetActive(false);
  bot.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(bot.range_CharSkin, 0.0f);
}

}  // namespace
