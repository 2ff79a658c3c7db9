#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/ai/Leader.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/Obj_3D.h"
#include "game/match/Energy.h"
#include "game/match/GameTimer.h"
#include "support/LogCapture.h"
#include "support/MatchScene.h"

namespace {

constexpr int kRaroza = 0;
constexpr int kSurvival = 1;

float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool HandShowing(const Leader& bot) {
  return bot.characterModel && bot.characterModel->weapon && bot.characterModel->weapon->gameObject().activeSelf();
}

class LeaderTest : public MatchScene {
 protected:
  // Boots into a running match and keeps the user alive, so the match goes
  // on as long as the test needs.
  void Boot(int mode) {
    ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, mode));
    player()->isInvincible = true;
  }

  std::vector<Leader*> leaders() const {
    std::vector<Leader*> out;
    for (CharacterBase* c : bots())
      if (auto* l = dynamic_cast<Leader*>(c)) out.push_back(l);
    return out;
  }

  // The population manager's order for one bot, run by hand between frames.
  static void Tick(Leader& bot) {
    bot.CountDownTimers(Time::fixedDeltaTime());
    if (bot.IsInPlay()) {
      bot.StepInPlay();
    } else {
      bot.StepOutOfPlay();
    }
    bot.ReloadAnimation();
  }

  // The match clock's death delay.
  float DeathDelay() const {
    const GameTimer* clock = gui()->formGamePlay ? gui()->formGamePlay->gt.get() : nullptr;
    return clock && clock->timeCount < 2.0f ? 1.0f : 2.0f;
  }

  Leader* FirstAliveBot() const {
    for (Leader* b : leaders())
      if (b->gameObject().activeSelf() && b->Hp > 0) return b;
    return nullptr;
  }

  void ExpectRarozaEnd(bool deathBegun);
  void ExpectRebornHandFollowsRecord(int mode);
};

// Roaming: the bots run their loops on the navigation mesh and the figure
// faces the way it runs (the agent turns the root, the strike only the figure).
TEST_F(LeaderTest, BotsRoamAndFaceWhereTheyRun) {
  Boot(kSurvival);
  std::vector<Leader*> field = leaders();
  ASSERT_GE(field.size(), 5u);
  std::map<Leader*, Vector3> start;
  for (Leader* b : field) start[b] = b->transform().position();

  // Facing is checked on bots that have struck: a strike turns the figure
  // alone, and a figure left turned would run sideways from then on.
  int facingChecks = 0, facingGood = 0;
  std::set<Ani_State> seen;
  std::set<Leader*> struck;
  for (int f = 0; f < 900; ++f) {
    std::map<Leader*, Vector3> before;
    for (Leader* b : field) before[b] = b->transform().position();
    engine->Step();
    for (Leader* b : field) {
      if (!b->gameObject().activeSelf()) continue;
      seen.insert(b->ani);
      if (b->ani == Ani_State::Attack_Attack || b->ani == Ani_State::Attack_Ulti) struck.insert(b);
      const Vector3 step = b->transform().position() - before[b];
      if (!struck.count(b) || b->ani != Ani_State::Free_Run || std::hypot(step.x, step.z) < 0.01f) continue;
      const Vector3 facing = b->tran_Rotate->forward();
      ++facingChecks;
      facingGood += (facing.x * step.x + facing.z * step.z) / std::hypot(step.x, step.z) > 0.5f;
    }
  }
  int moved = 0;
  for (Leader* b : field) moved += b->gameObject().activeSelf() && Flat(start[b], b->transform().position()) > 3.0f;
  EXPECT_GE(moved, static_cast<int>(field.size()) / 2) << "most bots leave their start";
  EXPECT_TRUE(seen.count(Ani_State::Free_Run) && seen.count(Ani_State::Free_Idle));
  ASSERT_GT(facingChecks, 100) << struck.size() << " bots struck";
  EXPECT_GE(facingGood, facingChecks * 97 / 100) << "running bots face their motion";
}

// isNoAttack: the match start hides the hand weapon, and such a bot then
// never enters the attack sequence, though the others around it do.
TEST_F(LeaderTest, NoAttackBotNeverAttacks) {
  Boot(kRaroza);
  Leader* calm = leaders().front();
  gm()->listDataAI[0].isNoAttack = true;
  calm->idAI = 0;
  calm->characterModel->weapon->gameObject().SetActive(false);  // what the match start does for it
  calm->isInvincible = true;                                    // stays in the fight the whole run
  calm->charState = Char_State::Free;                           // leaves any strike it was in at the start
  calm->ani = Ani_State::Free_Run;
  const std::vector<Leader*> field = leaders();

  bool othersAttacked = false;
  for (int f = 0; f < 60 * 20; ++f) {
    engine->Step();
    ASSERT_NE(calm->charState, Char_State::Attack) << "at frame " << f;
    ASSERT_FALSE(HandShowing(*calm));
    // Keep an opponent in its reach now and then.
    if (f % 120 == 0) player()->transform().SetPosition(calm->transform().position() + Vector3(1.5f, 0, 0));
    for (Leader* b : field) othersAttacked |= b != calm && b->charState == Char_State::Attack;
  }
  EXPECT_TRUE(othersAttacked);
}

// Energy: half as far again, the strong throw, the charge spent.
TEST_F(LeaderTest, EnergyReachesFurtherAndIsSpentOnTheStrongThrow) {
  Boot(kSurvival);
  Leader* bot = leaders().front();
  bot->isInvincible = true;
  bot->energy = 0;
  const float plain = bot->AttackReach();
  bot->energy = 1;
  const float charged = bot->AttackReach();
  ASSERT_GT(plain, 0.0f);
  EXPECT_FLOAT_EQ(charged, plain * 1.5f);

  // Between the two reaches only the charged bot is ready.
  bot->charMinDistance = player();
  bot->minDistance = plain * 1.25f;
  bot->isAutoAttack = false;
  EXPECT_TRUE(bot->IsReady());
  bot->energy = 0;
  EXPECT_FALSE(bot->IsReady());
  bot->energy = 1;

  // From roaming with its hand weapon back, the user walks beside it until it strikes.
  for (int f = 0; f < 120 && !HandShowing(*bot); ++f) engine->Step();
  ASSERT_TRUE(HandShowing(*bot));
  bot->charState = Char_State::Free;
  bot->ani = Ani_State::Free_Run;
  bool strong = false, thrown = false;
  for (int f = 0; f < 60 * 30 && !thrown; ++f) {
    player()->transform().SetPosition(bot->transform().position() + Vector3(plain * 0.5f, 0, 0));
    engine->Step();
    strong |= bot->ani == Ani_State::Attack_Ulti;
    ASSERT_NE(bot->ani, Ani_State::Attack_Attack) << "a charged bot throws the strong throw";
    thrown = strong && !HandShowing(*bot);
  }
  ASSERT_TRUE(thrown);
  EXPECT_EQ(bot->energy, 0);
  EXPECT_TRUE(bot->isAutoAttack);
}

// The attack sequence with the user beside the bot and fixed draws: delay,
// start, strike with its wind-up and pause, at most one strike a second
// while the attack draw lasts, then the dodge and a fresh choice.
TEST_F(LeaderTest, AttackSequenceRunsItsTimings) {
  Boot(kSurvival);
  Leader* bot = FirstAliveBot();
  ASSERT_TRUE(bot);
  bot->isInvincible = true;
  Data_AI& ai = gm()->listDataAI[bot->idAI];
  ai.isNoAttack = false;
  ai.rate_MoveToEnemy = 0;
  ai.isMoveRangeAttack = false;
  ai.time_DelayAttack_Min = ai.time_DelayAttack_Max = 0.5f;
  ai.time_Attack_Min = ai.time_Attack_Max = 2.5f;
  ai.time_MoveDodge_Min = ai.time_MoveDodge_Max = 0.4f;
  ai.rate_NewNode = 0;
  bot->energy = 0;
  // Back from any strike it was in: hand showing, the next strike allowed.
  for (int f = 0; f < 120 && (!HandShowing(*bot) || bot->isAutoAttack); ++f) engine->Step();
  ASSERT_TRUE(HandShowing(*bot) && !bot->isAutoAttack);
  bot->charState = Char_State::Free;
  bot->ani = bot->ani_Apply = Ani_State::Free_Run;
  bot->timeDelay = 5.0f;
  // Well inside the reach whatever the weapon's tuning.
  const Vector3 beside(std::min(1.5f, bot->AttackReach() * 0.5f), 0, 0);

  struct Change {
    Ani_State ani;
    double at;
  };
  std::vector<Change> changes;
  std::vector<double> throws;
  bool hand = true;
  const double frame = HeadlessPlatform::DefaultFrameStep;
  for (int f = 0; f < 60 * 6; ++f) {
    player()->transform().SetPosition(bot->transform().position() + beside);
    engine->Step();
    const double now = f * frame;
    if (changes.empty() || changes.back().ani != bot->ani) changes.push_back({bot->ani, now});
    if (hand && !HandShowing(*bot)) throws.push_back(now);
    hand = HandShowing(*bot);
    if (bot->ani == Ani_State::Attack_RunToDodge || changes.size() > 40) break;
  }
  std::string seen;
  for (const Change& c : changes) seen += std::string(EnumName(c.ani)) + " ";
  SCOPED_TRACE(seen);
  auto first = [&](Ani_State s) {
    for (const Change& c : changes)
      if (c.ani == s) return c.at;
    return -1.0;
  };
  ASSERT_GE(changes.size(), 5u);
  EXPECT_EQ(changes[0].ani, Ani_State::Attack_RunToEnemy);
  EXPECT_EQ(changes[1].ani, Ani_State::Attack_IdleDelayAttack);
  EXPECT_EQ(changes[2].ani, Ani_State::Attack_IdleStartAutoAttack);
  EXPECT_EQ(changes[3].ani, Ani_State::Attack_Attack);
  const double tick = 0.02 + frame;  // one fixed step of slack, plus the frame it is seen in
  EXPECT_NEAR(changes[1].at - changes[0].at, 0.5, tick);
  ASSERT_FALSE(throws.empty());
  EXPECT_NEAR(throws[0] - changes[3].at, 0.23, tick);
  // The pause after the throw; the after-throw pose passes within that tick
  // into the wait while the strike just made still blocks the next one.
  EXPECT_EQ(changes[4].ani, Ani_State::Attack_IdleWaitAttack);
  EXPECT_NEAR(changes[4].at - throws[0], 0.26, tick);
  ASSERT_GE(throws.size(), 2u) << "the user stays in reach the whole attack draw";
  for (size_t i = 1; i < throws.size(); ++i) EXPECT_GE(throws[i] - throws[i - 1], 1.0 - tick);
  ASSERT_EQ(bot->ani, Ani_State::Attack_RunToDodge);
  EXPECT_NEAR(first(Ani_State::Attack_RunToDodge) - changes[2].at, 2.5, 0.3);

  // The dodge runs its draw out, then the free choice strikes again.
  const double dodge = first(Ani_State::Attack_RunToDodge);
  double after = -1;
  for (int f = 0; f < 60 && after < 0; ++f) {
    player()->transform().SetPosition(bot->transform().position() + beside);
    engine->Step();
    if (bot->ani != Ani_State::Attack_RunToDodge) after = dodge + (f + 1) * frame;
  }
  EXPECT_NEAR(after - dodge, 0.4, 2 * tick);
  EXPECT_EQ(bot->ani, Ani_State::Attack_RunToEnemy);
}

// Survival deaths: a bot comes back only while others are waiting, taking
// one of them; with none waiting it leaves after its death delay.
TEST_F(LeaderTest, SurvivalDeathComesBackOnlyWhileBotsWait) {
  struct Case {
    int waiting;
    bool reborn;
  };
  for (const Case c : {Case{0, false}, Case{5, true}}) {
    SCOPED_TRACE(c.waiting);
    if (!gm()) Boot(kSurvival);
    Leader* bot = FirstAliveBot();
    ASSERT_TRUE(bot);
    gm()->amountAIWait = c.waiting;
    // Nobody else dies meanwhile, so the waiting count is this bot's alone.
    for (Leader* other : leaders()) other->isInvincible = other != bot;
    const int reborns = bot->isRebornCount;
    bot->ReceiveDamage(player(), bot->Hp);
    ASSERT_LE(bot->Hp, 0);
    engine->Step();
    ASSERT_EQ(bot->ani, Ani_State::Dead_Dead);
    const float delay = DeathDelay();
    EXPECT_EQ(bot->isCanReborn, c.reborn);
    EXPECT_FALSE(bot->myCollider->enabled());
    Seconds(delay - 0.15);
    EXPECT_TRUE(bot->gameObject().activeSelf()) << "still lying there before its delay";
    EXPECT_LE(bot->Hp, 0);
    Seconds(0.3);
    EXPECT_EQ(bot->gameObject().activeSelf(), c.reborn);
    if (c.reborn) {
      EXPECT_EQ(bot->Hp, bot->HpMax);
      EXPECT_EQ(bot->isRebornCount, reborns + 1);
      EXPECT_EQ(gm()->amountAIWait, c.waiting - 1);
      EXPECT_EQ(bot->idTopPlayer, c.waiting - 1);
      EXPECT_EQ(bot->gameObject().name.rfind("Leader_" + std::to_string(c.waiting - 1) + "_", 0), 0u)
          << bot->gameObject().name;
      EXPECT_TRUE(bot->myCollider->enabled());
    }
  }
}

// A fresh Survival opponent is never stronger than the user: one level
// below or level with them, inside the threshold table, its experience
// matching its level.
TEST_F(LeaderTest, RebornSurvivalBotsNeverOutLevelTheUser) {
  Boot(kSurvival);
  Leader* bot = leaders().front();
  const std::vector<int>& steps = gm()->amountKill_NextLevel;
  const int top = static_cast<int>(steps.size()) - 1;
  struct Case {
    int userLevel;
    bool strongUser;  // the save's Raroza VI place or Survival score opens the equal level
  };
  for (const Case c : {Case{0, true}, Case{4, true}, Case{4, false}, Case{top, true}, Case{top + 3, true}}) {
    SCOPED_TRACE(c.userLevel);
    DataLoader::gameSave->gameMode[kRaroza].top = c.strongUser ? 2 : 9;
    DataLoader::gameSave->gameMode[kSurvival].bestCore = 0;
    player()->level = c.userLevel;
    std::set<int> levels;
    for (int i = 0; i < 150; ++i) {
      gm()->amountAIWait = 100;
      bot->idTopPlayer = i % 30;
      bot->Reborn();
      levels.insert(bot->level);
      ASSERT_LE(bot->level, std::min(c.userLevel, top));
      ASSERT_GE(bot->level, std::clamp(c.userLevel - 1, 0, top));
      ASSERT_EQ(bot->ReloadLevel(), bot->level) << "kill_Exp " << bot->kill_Exp;
      ASSERT_GE(bot->idAI, 0);
      ASSERT_LE(bot->idAI, static_cast<int>(gm()->listDataAI.size()) - 2);
      ASSERT_EQ(bot->Hp, bot->HpMax);
      ASSERT_EQ(bot->energy, 0);
    }
    // Equal or one below both come up when the equal level is open.
    if (c.strongUser && c.userLevel >= 1 && c.userLevel <= top) {
      EXPECT_EQ(levels.size(), 2u);
    }
    if (!c.strongUser) {
      EXPECT_EQ(levels.size(), 1u);
    }
  }
}

// A rebirth may hand a bot another behaviour record: its hand follows the
// new record in both modes, hidden for a bot that must not attack and back
// for one that may, whatever it was before.
void LeaderTest::ExpectRebornHandFollowsRecord(int mode) {
  Boot(mode);
  Leader* bot = leaders().front();
  struct Case {
    bool handBefore;
    bool noAttack;
  };
  for (const Case c : {Case{true, true}, Case{false, false}, Case{true, false}}) {
    SCOPED_TRACE(std::string(c.handBefore ? "shown" : "hidden") + (c.noAttack ? " no-attack" : ""));
    for (Data_AI& record : gm()->listDataAI) record.isNoAttack = c.noAttack;
    bot->characterModel->weapon->gameObject().SetActive(c.handBefore);
    gm()->amountAIWait = 5;
    bot->Reborn();
    EXPECT_EQ(HandShowing(*bot), !c.noAttack);
  }
}

TEST_F(LeaderTest, RarozaRebornHandFollowsTheNewRecord) { ExpectRebornHandFollowsRecord(kRaroza); }
TEST_F(LeaderTest, SurvivalRebornHandFollowsTheNewRecord) { ExpectRebornHandFollowsRecord(kSurvival); }

// With no draw on entry, the delay pose keeps a spent timer and moves on at
// once; with a draw it waits the draw out.
TEST_F(LeaderTest, DelayPoseWithoutDrawMovesOnAtTheNextTick) {
  Boot(kSurvival);
  Leader* bot = leaders().front();
  Data_AI& ai = gm()->listDataAI[bot->idAI];
  for (const int rate : {0, 100}) {
    SCOPED_TRACE(rate);
    ai.rate_MoveToEnemy = rate;
    ai.isMoveRangeAttack = false;
    bot->charState = Char_State::Attack;
    bot->ani = bot->ani_Apply = Ani_State::Attack_RunToEnemy;
    bot->timeDelay = 0.0f;
    Tick(*bot);
    ASSERT_EQ(bot->ani, Ani_State::Attack_IdleDelayAttack);
    if (rate == 0) {
      EXPECT_LE(bot->timeDelay, 0.0f);
    } else {
      EXPECT_GE(bot->timeDelay, ai.time_MoveToEnemy_Min);
      EXPECT_LE(bot->timeDelay, ai.time_MoveToEnemy_Max);
    }
    Tick(*bot);
    EXPECT_EQ(bot->ani, rate == 0 ? Ani_State::Attack_IdleStartAutoAttack : Ani_State::Attack_IdleDelayAttack);
  }
}

// After a Raroza VI time-out the first-placed bot plays Win and the others
// stand; a bot lying dead at the end still finishes its death and comes back.
void LeaderTest::ExpectRarozaEnd(bool deathBegun) {
  Boot(kRaroza);
  std::vector<Leader*> field = leaders();
  ASSERT_GE(field.size(), 3u);
  Leader* winner = field[0];
  Leader* dead = field[1];
  // Nobody else falls meanwhile, however sharp the bots are tuned.
  for (Leader* b : field) b->isInvincible = true;
  player()->isInvincible = true;
  Seconds(1.0);
  dead->isInvincible = false;
  dead->ReceiveDamage(player(), dead->Hp);
  if (deathBegun) engine->Step();
  // The end screen ranks the field by points again: the winner leads, the user comes second.
  winner->point_gold = 10;
  player()->point_gold = 5;
  gm()->StopGameByTimeOut();
  for (size_t i = 0; i < field.size(); ++i) field[i]->top = static_cast<int>(i == 0 ? 0 : i + 1);
  player()->top = 1;
  Seconds(0.2);
  EXPECT_EQ(winner->ani, Ani_State::Win);
  EXPECT_EQ(dead->ani, Ani_State::Dead_Dead);
  for (Leader* b : field) {
    if (b == winner || b == dead || b->Hp <= 0) continue;
    EXPECT_EQ(b->ani, Ani_State::OutGame_Idle) << b->gameObject().name;
    EXPECT_EQ(b->charState, Char_State::OutGame);
    EXPECT_FALSE(b->thisAgent->enabled());
  }
  Seconds(DeathDelay() + 0.1);
  EXPECT_GT(dead->Hp, 0);
  EXPECT_TRUE(dead->gameObject().activeSelf());
  EXPECT_EQ(dead->ani, Ani_State::OutGame_Idle);
  EXPECT_EQ(winner->ani, Ani_State::Win);
}

TEST_F(LeaderTest, RarozaEndWinnerPlaysWinOthersStandDeadComeBack) { ExpectRarozaEnd(true); }

// Killed in the very tick the clock ran out, before its death began: it
// still lies down and comes back instead of standing about lifeless.
TEST_F(LeaderTest, RarozaEndKilledInTheLastTickStillComesBack) { ExpectRarozaEnd(false); }

// A Survival match over with one bot left: the living play Win and stay; one
// lying dead whose death never began leaves a second later. With more than
// one left the bots fight on.
TEST_F(LeaderTest, SurvivalEndLastBotWinsTheDeadLeave) {
  Boot(kSurvival);
  std::vector<Leader*> field = leaders();
  ASSERT_GE(field.size(), 2u);
  Leader* winner = field[0];
  Leader* dead = field[1];
  for (Leader* b : field) b->isInvincible = true;
  winner->Hp = winner->HpMax;
  dead->Hp = 0;
  gm()->isGameRunning = false;
  gm()->isGameEnded = true;
  gui()->amountAILeft = 2;
  EXPECT_TRUE(winner->IsInPlay());
  gui()->amountAILeft = 1;
  EXPECT_FALSE(winner->IsInPlay());
  Seconds(0.1);
  EXPECT_EQ(winner->ani, Ani_State::Win);
  EXPECT_EQ(winner->charState, Char_State::OutGame);
  EXPECT_FALSE(winner->thisAgent->enabled());
  EXPECT_EQ(dead->ani, Ani_State::OutGame_Dead);
  EXPECT_TRUE(dead->gameObject().activeSelf());
  Seconds(1.0);
  EXPECT_FALSE(dead->gameObject().activeSelf());
  EXPECT_TRUE(winner->gameObject().activeSelf());
  EXPECT_EQ(winner->ani, Ani_State::Win);
}

// The energy detour: a pickup near a running bot becomes its target when its
// record's item rate wins the draw; once the pickup is out of range the bot
// goes back to its loop.
TEST_F(LeaderTest, RunningBotDetoursToANearPickupByItsRate) {
  Boot(kSurvival);
  Leader* bot = FirstAliveBot();
  ASSERT_TRUE(bot);
  ASSERT_FALSE(gui()->listEnergy.empty());
  Energy* pickup = gui()->listEnergy[0].get();
  Data_AI& ai = gm()->listDataAI[bot->idAI];
  for (const float rate : {100.0f, 0.0f}) {
    SCOPED_TRACE(rate);
    ai.rate_MoveToItem = rate;
    bot->charState = Char_State::Free;
    bot->ani = bot->ani_Apply = Ani_State::Free_Run;
    bot->timeDelay = 5.0f;
    bot->isMoveToEnergy = false;
    bot->charMinDistance = nullptr;  // nobody to strike
    const Vector3 loopNode = bot->pos_TargetMove;
    pickup->transform().SetPosition(bot->transform().position() + Vector3(2.0f, 0, 0));
    bot->idMinDistance_Energy = 0;
    bot->minDistance_Energy = 2.0f;
    Tick(*bot);
    EXPECT_TRUE(bot->isMoveToEnergy);
    const Vector3 target = rate > 0 ? pickup->transform().position() : loopNode;
    EXPECT_LT(Flat(bot->pos_TargetMove, target), 1e-3f);
    EXPECT_LT(Flat(bot->thisAgent->destination(), target), 1.0f);

    bot->minDistance_Energy = -1.0f;  // taken by someone else
    Tick(*bot);
    EXPECT_FALSE(bot->isMoveToEnergy);
  }
}

// A state without an entry action logs once and keeps the pose it had.
TEST_F(LeaderTest, UnknownStateLogsAndKeepsThePose) {
  Boot(kSurvival);
  Leader* bot = leaders().front();
  Animator* anim = bot->characterModel->TempAnimator.get();
  ASSERT_TRUE(anim);
  const char* params[] = {"IsIdle", "IsDead", "IsAttack", "IsUlti", "IsWin"};
  std::vector<bool> before;
  for (const char* p : params) before.push_back(anim->GetBool(p));
  LogCapture log;
  bot->ani = Ani_State::Dance;
  bot->ReloadAnimation();
  bot->ReloadAnimation();
  log.Stop();
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Lỗi animationState LeaderDance"});
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(anim->GetBool(params[i]), before[i]) << params[i];
}

}  // namespace
