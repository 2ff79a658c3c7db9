#include "game/match/GameManager.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/platform/PrefsStore.h"
#include "game/ai/Corona.h"
#include "game/ai/Leader.h"
#include "game/characters/Card_Particle.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/Indicator.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataLoader.h"
#include "game/match/AllNodes.h"
#include "game/match/Energy.h"
#include "game/match/SceneTables.h"
#include "game/services/FireBaseManager.h"
#include "game/services/IronsourceServices.h"
#include "game/services/MaxManager.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/ShippedTuning.h"

using GameManagerTest = HeadlessEngine;

// The first controller stays the instance; a second one removes its own
// object; the instance is cleared only when the live one goes.
TEST_F(GameManagerTest, OneLiveInstance) {
  GameObject& first = GameObject::Create("GameManager");
  GameManager& live = first.AddComponent<GameManager>();
  EXPECT_EQ(GameManager::instance, &live);
  EXPECT_EQ(live.MAX_DAY, 5);  // tuning defaults come with it

  GameObject& second = GameObject::Create("GameManager (copy)");
  second.AddComponent<GameManager>();
  Ref<GameObject> secondRef(&second);
  Frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(GameManager::instance, &live);

  DestroyImmediate(&first);
  EXPECT_EQ(GameManager::instance, nullptr);
}

namespace {

using nlohmann::json;

// A controller with the real catalogues, a screen manager and node sets
// built by hand, the user's character and tiny bot templates.
class GameManagerMatch : public HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    platform->SetLocalNow(DateTime(2026, 3, 15, 10, 0, 0));
    prefs = std::make_unique<PrefsStore>(folder / "data" / "prefs.json");
    PrefsStore::SetCurrent(prefs.get());
    DataLoader::Reset();
    Random::InitState(11);
  }

  void TearDown() override {
    SceneTables::current = nullptr;
    Time::SetTimeScale(1);
    DataLoader::Reset();
    HeadlessEngine::TearDown();
    PrefsStore::SetCurrent(nullptr);
    prefs.reset();
  }

  GameManager& Controller() {
    gm = &GameObject::Create("GameManager").AddComponent<GameManager>();
    static_cast<GameTuning&>(*gm) = ShippedTuning();
    return *gm;
  }

  GameSave& Save() { return *DataLoader::gameSave; }

  // Everything a match set-up needs, with a fresh save in `mode`.
  void Arena(int mode) {
    Controller();
    DataLoader::LoadData(*gm);
    Save().idMode = mode;
    Save().isTutCompleted = true;

    // The scene's tables, on an inactive object: no screens here.
    GameObject& holder = GameObject::Create("SceneTables");
    holder.SetActive(false);
    tables = &holder.AddComponent<SceneTables>();
    SceneTables::current = tables;

    GameObject& player = GameObject::Create("Player");
    player.SetActive(false);
    user = &player.AddComponent<PlayerController>();
    user->playerController = user;
    tables->playerInstance = user;
    tables->listAllChar = {user};
    for (int i = 0; i < 18; ++i) {
      GameObject& badge = GameObject::Create("Indicator_" + std::to_string(i));
      tables->listIndicator.push_back(&badge.AddComponent<Indicator>());
    }

    GameObject& nodeRoot = GameObject::Create("AllNodes");
    nodes = &nodeRoot.AddComponent<AllNodes>();
    auto point = [&](const std::string& name, Vector3 p) {
      GameObject& go = GameObject::Create(name, &nodeRoot.transform());
      go.transform().SetPosition(p);
      return &go.transform();
    };
    for (int g = 0; g < 4; ++g) {
      GameObject& group = GameObject::Create("group_" + std::to_string(g), &nodeRoot.transform());
      auto& start = group.AddComponent<Node_StartPlayer>();
      start.node_Player = point("p_" + std::to_string(g), {g * 100.0f, 0, 0});
      for (int k = 0; k < 12; ++k) {
        start.node_Zombie.push_back(point("z_" + std::to_string(g) + "_" + std::to_string(k), {g * 100.0f + k, 0, 10}));
      }
      nodes->nodes_Player.push_back(&start);
    }
    for (int k = 0; k < 12; ++k) nodes->nodes_StartGame.push_back(point("s_" + std::to_string(k), {k * 7.0f, 0, 40}));
    for (int k = 0; k < 6; ++k) nodes->nodes_MoveAI.push_back(point("m_" + std::to_string(k), {k * 5.0f, 0, -10}));

    RegisterBot("Char_Leader", false, false);
    RegisterBot("Char_Zombie", true, true);
    RegisterBot("Char_Zombie_Dog", true, false);
  }

  // A bot root; zombies get a hat child. With `animated`, a model with an
  // animator, as the real templates have.
  void RegisterBot(const std::string& path, bool zombie, bool hat) {
    Resources::Register(path, [this, path, zombie, hat](Transform* parent) -> GameObject& {
      GameObject& go = GameObject::Create(path, parent);
      go.tag = "Leader";
      Leader* bot = zombie ? &go.AddComponent<Corona>() : &go.AddComponent<Leader>();
      bot->leader = bot;
      if (hat) bot->obj_Hat = &GameObject::Create("Hat", &go.transform());
      if (animated) {
        GameObject& model = GameObject::Create("Model", &go.transform());
        bot->characterModel = &model.AddComponent<CharacterModel>();
        bot->characterModel->TempAnimator = &model.AddComponent<Animator>();
      }
      return go;
    });
  }

  std::vector<Leader*> Bots() const {
    std::vector<Leader*> bots;
    for (size_t i = 1; i < tables->listAllChar.size(); ++i)
      bots.push_back(dynamic_cast<Leader*>(tables->listAllChar[i].get()));
    return bots;
  }

  // Drops the bots so the next StartGame spawns afresh.
  void ClearField() {
    for (Leader* bot : Bots()) DestroyImmediate(&bot->gameObject());
    tables->listAllChar = {user};
  }

  std::vector<json> Events(const std::string& name) const {
    std::vector<json> out;
    std::ifstream in(folder / "data" / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      json j = json::parse(line);
      if (j.value("event", "") == name) out.push_back(j["params"]);
    }
    return out;
  }

  std::string Stored() const { return prefs->GetString(DataLoader::SaveKey); }

  std::unique_ptr<PrefsStore> prefs;
  GameManager* gm = nullptr;
  SceneTables* tables = nullptr;
  PlayerController* user = nullptr;
  AllNodes* nodes = nullptr;
  bool animated = false;
};

// --- start-up ---

TEST_F(GameManagerMatch, StartUpOfANewSave) {
  LogCapture log;
  GameObject::Create("FireBaseManager").AddComponent<FireBaseManager>();
  GameObject::Create("MaxManager").AddComponent<MaxManager>();
  GameObject::Create("IronsourceServices").AddComponent<IronsourceServices>();
  GameObject::Create("SceneTables").AddComponent<SceneTables>();
  GameManager& m = Controller();
  m.isCheatGold = true;
  m.isSkipTut = true;
  m.idSurvival_Map = 2;
  m.idZombieCity_Boss = 1;
  Frames(1);

  ASSERT_TRUE(DataLoader::gameSave);
  EXPECT_FALSE(Save().isNew);
  EXPECT_EQ(Save().gold, 999999);
  EXPECT_TRUE(Events("end_session").empty());
  EXPECT_LT(m.timeOffer, 1.0f);  // 0 plus a frame or so
  EXPECT_EQ(Time::targetFrameRate(), 60);
  // Debug settings.
  EXPECT_EQ(Save().gameMode[1].idMap, 2);
  EXPECT_TRUE(Save().isTutCompleted);
  EXPECT_EQ(Save().zombie_level, 9);
  EXPECT_EQ(Save().zombie_level_old, 9);
  // The banner is asked for once.
  EXPECT_TRUE(m.isShowBanner);
  ASSERT_TRUE(MaxManager::Ins);
  EXPECT_TRUE(MaxManager::Ins->isBannerShowing);
  MaxManager::Ins->isBannerShowing = false;
  m.CheckBanner();
  EXPECT_FALSE(MaxManager::Ins->isBannerShowing);
  EXPECT_EQ(
      std::count(log.lines.begin(), log.lines.end(), std::pair{LogLevel::Warning, std::string("Hiển thị Banner")}), 1);
  // No longer new on disk either.
  EXPECT_NE(Stored().find("\"isNew\":false"), std::string::npos);
}

TEST_F(GameManagerMatch, StartUpOfAReturningSaveReportsThePreviousSession) {
  GameSave old;
  old.isNew = false;
  old.playTime = 4;
  old.playTime_Session = 7;
  old.gold = 120;
  old.rank = 2;
  prefs->SetString(DataLoader::SaveKey, old.ToJson());
  GameObject::Create("FireBaseManager").AddComponent<FireBaseManager>();
  GameManager& m = Controller();
  m.isCheatGold = true;  // only for new saves
  Frames(1);

  const std::vector<json> ends = Events("end_session");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["play_time"], 4);
  EXPECT_EQ(ends[0]["rank_user"], 2);
  EXPECT_EQ(ends[0]["gold"], 120);
  EXPECT_EQ(ends[0]["play_time_session"], 7);
  EXPECT_EQ(Save().playTime_Session, 0);
  // Written at once: a restart does not report that session again.
  EXPECT_NE(Stored().find("\"playTime_Session\":0"), std::string::npos);
  EXPECT_EQ(Save().gold, 120);
  EXPECT_GE(m.timeOffer, 100.0f);
  EXPECT_LT(m.timeOffer, 101.0f);
  EXPECT_FALSE(m.isShowBanner);  // no screen manager: no banner
}

// The one-second clock runs on real time, so a pause does not stop it;
// the per-frame offer timer runs on game time.
TEST_F(GameManagerMatch, SecondClockRunsOnRealTime) {
  GameManager& m = Controller();
  Frames(1);
  const int seconds = Save().secondsPlayed;
  const int offer = Save().timeOffer;
  const float frameOffer = m.timeOffer;
  Time::SetTimeScale(0);
  Frames(59);
  EXPECT_EQ(Save().secondsPlayed, seconds);
  Frames(2);
  EXPECT_EQ(Save().secondsPlayed, seconds + 1);
  EXPECT_EQ(Save().timeOffer, offer + 1);
  EXPECT_EQ(m.timeEarning_Playing, 1);
  EXPECT_FLOAT_EQ(m.timeOffer, frameOffer);
  Time::SetTimeScale(1);
  Frames(60);
  EXPECT_EQ(Save().secondsPlayed, seconds + 2);
  EXPECT_NEAR(m.timeOffer, frameOffer + 1.0f, 0.05f);
}

TEST_F(GameManagerMatch, QuitStampsAndSaves) {
  GameManager& m = Controller();
  Frames(1);
  platform->SetLocalNow(DateTime(2026, 4, 2, 21, 5, 9));
  m.OnApplicationQuit();
  EXPECT_EQ(Save().timeQuit, "02/04/2026 21:05:09");
  EXPECT_NE(Stored().find("\"timeQuit\":\"02/04/2026 21:05:09\""), std::string::npos);
}

// --- match set-up ---

TEST_F(GameManagerMatch, RarozaFieldIsLaidOut) {
  Arena(0);
  Save().idMaterial = 3;
  Save().user_name = "Me";
  for (int k = 0; k < 3; ++k) {
    GameObject& pickup = GameObject::Create("Energy_" + std::to_string(k));
    tables->listEnergy.push_back(&pickup.AddComponent<Energy>());
  }
  gm->StartGame();

  ASSERT_EQ(tables->listAllChar.size(), 11u);
  EXPECT_EQ(gm->leaderCount, 11);
  EXPECT_EQ(gm->amountAIWait, gm->listMap[Save().gameMode[0].idMap].amountAI);
  EXPECT_EQ(tables->listAllChar[0].get(), user);
  EXPECT_EQ(user->namePlayer, "Me");
  EXPECT_EQ(user->idMaterial, 3);
  EXPECT_EQ(user->transform().position(), Vector3(0, 0, 0));  // group 0 for a new user

  std::set<Vector3, bool (*)(const Vector3&, const Vector3&)> spots(
      [](const Vector3& a, const Vector3& b) { return std::tie(a.x, a.z) < std::tie(b.x, b.z); });
  std::set<int> colours;
  std::set<std::string> names;
  for (Leader* bot : Bots()) {
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(tables->listAllChar[bot->idChar].get(), bot);
    EXPECT_EQ(bot->transform().position().z, 10.0f);  // a zombie spot of group 0
    spots.insert(bot->transform().position());
    colours.insert(bot->idMaterial);
    names.insert(bot->namePlayer);
    EXPECT_NE(bot->namePlayer, gm->listName.back());
    // Raroza VI does not count down.
    EXPECT_EQ(bot->gameObject().name, "Leader_" + std::to_string(gm->amountAIWait) + "_" + bot->namePlayer);
    EXPECT_GE(bot->idAI, 3);
    EXPECT_LE(bot->idAI, 4);
    EXPECT_EQ(bot->indicator.get(), tables->listIndicator[bot->idChar].get());
  }
  EXPECT_EQ(spots.size(), 10u);
  EXPECT_EQ(colours.size(), 10u);
  EXPECT_EQ(colours.count(3), 0u);
  EXPECT_EQ(names.size(), 10u);
  EXPECT_EQ(user->indicator.get(), tables->listIndicator[0].get());

  // Pickups on the route for id -1, the cursor on the last one.
  const std::vector<int> route = nodes->getIDNodeMoveAI(-1);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(tables->listEnergy[k]->transform().position(), nodes->nodes_MoveAI[route[k]]->position());
  }
  EXPECT_EQ(tables->idNode_Energy, 2);
}

// Set-up data that does not fit is cut or refused with an error, never read
// past; bots left without a place go.
TEST_F(GameManagerMatch, SetUpThatDoesNotFit) {
  Arena(0);
  LogCapture log;
  gm->listMap[Save().gameMode[0].idMap].maxAI = 40;
  gm->StartGame();
  EXPECT_EQ(tables->listAllChar.size(), 13u);  // the user's node and the group's 12 spots
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  const std::vector<Leader*> before = Bots();

  // A Dudire Dide day past the day table sets nothing up.
  Save().idMode = 2;
  Save().zombie_level = 100000;
  gm->isGameEnded = true;
  gm->StartGame();
  EXPECT_TRUE(gm->isGameEnded);
  EXPECT_EQ(Bots(), before);

  // Start spots that are gone get no bot, and the bots that stood there go.
  Save().idMode = 0;
  std::vector<Ref<GameObject>> old;
  for (Leader* bot : before) old.emplace_back(&bot->gameObject());
  for (auto& spot : nodes->nodes_Player[0]->node_Zombie) DestroyImmediate(&spot->gameObject());
  gm->StartGame();
  ASSERT_EQ(tables->listAllChar.size(), 13u);
  for (size_t i = 1; i < 13; ++i) EXPECT_FALSE(tables->listAllChar[i]) << i;
  Frames(1);
  for (const Ref<GameObject>& bot : old) EXPECT_FALSE(bot);
}

// Bots stand still at first and come alive one by one in table order.
TEST_F(GameManagerMatch, RandomAnimatorStaggersBots) {
  Arena(0);
  animated = true;
  gm->StartGame();
  auto enabled = [&] {
    std::vector<bool> on;
    for (Leader* bot : Bots()) on.push_back(bot->characterModel->TempAnimator->enabled());
    return on;
  };
  Frames(4);  // past 0.03 s
  for (bool on : enabled()) EXPECT_FALSE(on);
  Frames(40);  // about 0.7 s: some are back
  const std::vector<bool> mid = enabled();
  const auto back = std::count(mid.begin(), mid.end(), true);
  EXPECT_GT(back, 0);
  EXPECT_LT(back, 10);
  EXPECT_TRUE(std::is_sorted(mid.begin(), mid.end(), std::greater<>()));  // a prefix
  Frames(60);
  for (bool on : enabled()) EXPECT_TRUE(on);

  // Straight after the tutorial nothing is staggered.
  tables->screen.lastForm = [] { return FormUI::FormTutorial; };
  ClearField();
  gm->StartGame();
  Frames(10);
  for (bool on : enabled()) EXPECT_TRUE(on);
}

// The controller outlives scenes: a stagger or a badge fade-in started in
// one scene leaves the next scene's characters alone.
TEST_F(GameManagerMatch, RoutinesStopWithTheirScene) {
  Arena(0);
  animated = true;
  gm->StartGame();
  gm->OpenIndicator(1);
  // The scene goes at once; the next one has a table of its own.
  DestroyImmediate(&tables->gameObject());
  GameObject& holder = GameObject::Create("SceneTables (next)");
  holder.SetActive(false);
  SceneTables& next = holder.AddComponent<SceneTables>();
  SceneTables::current = &next;
  next.listAllChar = {user};
  std::vector<Leader*> newcomers;
  for (int k = 0; k < 3; ++k) {
    Leader* bot = Resources::Instantiate("Char_Leader")->GetComponent<Leader>();
    GameObject& badge = GameObject::Create("Badge");
    badge.SetActive(false);
    bot->indicator = &badge.AddComponent<Indicator>();
    next.listAllChar.push_back(bot);
    newcomers.push_back(bot);
  }
  Frames(30);  // past the 0.03 s stagger start and the 0.3 s badge wait
  for (Leader* bot : newcomers) EXPECT_TRUE(bot->characterModel->TempAnimator->enabled());
  EXPECT_FALSE(newcomers[0]->indicator->gameObject().activeSelf());
  EXPECT_FALSE(newcomers[0]->indicator->data);
}

// --- weapons ---

// Weapon 0 is free, weapon 1 a video weapon, and experience above half the
// rank threshold moves the centre up again: w = 2, draws -1..2 clamp to
// 0 (1/2), 1 (1/4), 2 (1/4).
TEST_F(GameManagerMatch, BotWeaponDraw) {
  Controller();
  DataLoader::LoadData(*gm);
  ASSERT_GE(gm->listWeapon.size(), 4u);
  gm->listWeapon[0].amountVideoAds = 0;
  gm->listWeapon[1].amountVideoAds = 1;
  gm->listWeapon[2].amountVideoAds = 0;
  Save().idWeapon = 0;
  Save().rank = 0;
  const int half = gm->amountExp_NextRank[0] / 2;
  struct Case {
    int exp;
    std::map<int, double> share;
  };
  for (const Case& c : {Case{half + 1, {{0, 0.5}, {1, 0.25}, {2, 0.25}}}, Case{half, {{0, 0.75}, {1, 0.25}}}}) {
    Save().exp = c.exp;
    std::map<int, int> counts;
    for (int k = 0; k < 4000; ++k) ++counts[gm->GetidWeaponAI()];
    for (const auto& [weapon, count] : counts) EXPECT_TRUE(c.share.count(weapon)) << "weapon " << weapon;
    for (const auto& [weapon, share] : c.share) EXPECT_NEAR(counts[weapon] / 4000.0, share, 0.03) << weapon;
  }
  // At the top of the list the draw never leaves it.
  Save().idWeapon = static_cast<int>(gm->listWeapon.size()) - 1;
  Save().exp = 100000;
  for (int k = 0; k < 200; ++k) EXPECT_LT(gm->GetidWeaponAI(), static_cast<int>(gm->listWeapon.size()));
}

// --- play and its end ---

TEST_F(GameManagerMatch, HeadStartAndDebugLife) {
  struct Case {
    int mode;
    int exp;
    int bullets;
  };
  Arena(0);
  const int level0 = gm->amountKill_NextLevel[0];
  const int ability0 = gm->amountKill_NextAbility[0];
  for (Case c : {Case{0, level0, 1}, Case{1, level0, 1}, Case{2, ability0, 2}}) {
    Save().idMode = c.mode;
    user->level = 0;
    user->kill_Exp = user->point_gold = 0;
    user->BulletCount = 1;
    user->idCharKillBy = 4;
    gm->isStartBigger = true;
    gm->PlayGame();
    EXPECT_EQ(user->level, 1) << c.mode;
    EXPECT_EQ(user->kill_Exp, c.exp) << c.mode;
    EXPECT_EQ(user->point_gold, c.exp) << c.mode;
    EXPECT_EQ(user->BulletCount, c.bullets) << c.mode;
    EXPECT_EQ(user->idCharKillBy, -1);
  }
  gm->isStartBigger = false;
  gm->isUndying = true;
  user->level = 0;
  gm->PlayGame();
  EXPECT_EQ(user->level, 0);
  EXPECT_EQ(user->Hp, 10000);
  EXPECT_EQ(user->HpMax, 10000);
}

// The first stop ends the match; any stop after it changes nothing.
// The first end opens the end screen, after 0.2 s with the killer after a
// death, after 0.8 s with 0 otherwise; a second end changes nothing.
TEST_F(GameManagerMatch, StopAfterStopChangesNothing) {
  Arena(0);
  std::vector<std::pair<float, int>> endScreens;
  tables->screen.showPopup_EndGame = [&](float delay, int idCharKillBy) {
    endScreens.push_back({delay, idCharKillBy});
  };
  user->idCharKillBy = 4;
  // Plain functions rather than member pointers: GCC's sanitizer misreads
  // calls through those.
  const std::function<void()> stops[] = {[&] { gm->StopGameByPlayerDead(); }, [&] { gm->StopGameByTimeOut(); },
                                         [&] { gm->stopGameByWin(); }};
  const std::pair<float, int> shown[] = {{0.2f, 4}, {0.8f, 0}, {0.8f, 0}};
  for (int i = 0; i < 3; ++i) {
    for (const auto& second : stops) {
      gm->isGameEnded = false;
      gm->isGameRunning = true;
      user->isCanMove = true;
      endScreens.clear();
      stops[i]();
      EXPECT_TRUE(gm->isGameEnded);
      EXPECT_FALSE(gm->isGameRunning);
      EXPECT_FALSE(user->isCanMove);
      gm->isGameRunning = true;
      user->isCanMove = true;
      second();
      EXPECT_TRUE(gm->isGameRunning);
      EXPECT_TRUE(user->isCanMove);
      EXPECT_EQ(endScreens, (std::vector<std::pair<float, int>>{shown[i]})) << i;
    }
  }
}

// --- gold ---

TEST_F(GameManagerMatch, GoldChangesSaveAndReport) {
  Controller();
  GameObject::Create("FireBaseManager").AddComponent<FireBaseManager>();
  DataLoader::LoadData(*gm);
  Save().gold = 100;
  const std::string before = Stored();

  gm->ChangeGold(0, "Nothing", true);
  EXPECT_EQ(Save().gold, 100);
  EXPECT_EQ(Stored(), before);
  EXPECT_TRUE(Events("eco_gold_earned").empty());
  EXPECT_TRUE(Events("eco_gold_spent").empty());

  gm->ChangeGold(50, "OfflineEarning", true);
  gm->ChangeGold(-30, "Buy_Weapon", true);
  gm->ChangeGold(5, "Quiet", false);
  EXPECT_EQ(Save().gold, 125);
  EXPECT_NE(Stored().find("\"gold\":125"), std::string::npos);
  const std::vector<json> earned = Events("eco_gold_earned");
  const std::vector<json> spent = Events("eco_gold_spent");
  ASSERT_EQ(earned.size(), 1u);
  ASSERT_EQ(spent.size(), 1u);
  EXPECT_EQ(earned[0], (json{{"amount", 50}, {"source", "OfflineEarning"}}));
  EXPECT_EQ(spent[0], (json{{"amount", 30}, {"spent_for", "Buy_Weapon"}}));
}

// Tear-down credits the match's gold once: the stored record no longer
// holds it, so a restart cannot credit it again.
TEST_F(GameManagerMatch, TearDownCreditsMatchGoldOnce) {
  Controller();
  GameObject::Create("FireBaseManager").AddComponent<FireBaseManager>();
  DataLoader::LoadData(*gm);
  struct Case {
    int mode;
    std::string source;
  };
  for (const Case& c : {Case{1, "EndGame_Survival"}, Case{0, "EndGame_Raroza VI"}, Case{7, "EndGame_Error"}}) {
    Save().idMode = c.mode;
    Save().gold = 10;
    Save().goldIcrease = 40;
    gm->isStartBigger = true;
    gm->isGameRunning = gm->isGameEnded = true;
    gm->ability_Cur = Ability::GoldMiner;
    gm->sortedDataForUI.resize(3);
    gm->ReloadGamePlay(c.mode != 0);
    EXPECT_EQ(gm->isStartBigger, c.mode == 0);
    EXPECT_FALSE(gm->isGameRunning);
    EXPECT_FALSE(gm->isGameEnded);
    EXPECT_EQ(gm->ability_Cur, Ability::None);
    EXPECT_TRUE(gm->sortedDataForUI.empty());
    EXPECT_EQ(Save().gold, 50);
    EXPECT_EQ(Save().goldIcrease, 0);
    EXPECT_NE(Stored().find("\"goldIcrease\":0"), std::string::npos);
    EXPECT_EQ(Events("eco_gold_earned").back()["source"], c.source);
  }
  EXPECT_EQ(Events("eco_gold_earned").size(), 3u);
}

// --- nearest targets ---

// Ties keep the earlier entry; the dead are nobody's target but still get
// one; hidden pickups do not count.
TEST_F(GameManagerMatch, NearestTargetsAndTies) {
  Arena(0);
  auto add = [&](Vector3 p, int hp) {
    GameObject& go = GameObject::Create("bot");
    go.SetActive(false);
    Leader& bot = go.AddComponent<Leader>();
    bot.transform().SetPosition(p);
    bot.Hp = hp;
    tables->listAllChar.push_back(&bot);
    return &bot;
  };
  user->Hp = 1;
  Leader* east = add({3, 0, 0}, 1);
  Leader* west = add({-3, 0, 0}, 1);
  Leader* dead = add({1, 0, 0}, 0);
  Leader* far = add({0, 0, 20}, 1);
  auto pickup = [&](Vector3 p, bool shown) {
    GameObject& go = GameObject::Create("energy");
    go.transform().SetPosition(p);
    Energy& e = go.AddComponent<Energy>();
    e.obj_3D = &GameObject::Create("model", &go.transform());
    e.obj_3D->SetActive(shown);
    tables->listEnergy.push_back(&e);
  };
  pickup({0, 0, 1}, false);
  pickup({0, 0, 4}, true);
  pickup({0, 0, -4}, true);
  far->minDistance = 99;  // stale values are cleared first
  far->idMinDistance_Energy = 7;

  gm->ReloadAll_CharMinDistance();
  EXPECT_EQ(user->charMinDistance.get(), east);  // east and west tie at 3
  EXPECT_FLOAT_EQ(user->minDistance, 3);
  EXPECT_EQ(east->charMinDistance.get(), user);
  EXPECT_EQ(west->charMinDistance.get(), user);
  EXPECT_EQ(dead->charMinDistance.get(), user);  // 1 away; the dead look too
  EXPECT_EQ(far->charMinDistance.get(), user);
  EXPECT_FLOAT_EQ(far->minDistance, 20);
  EXPECT_EQ(user->idMinDistance_Energy, 1);  // 1 and 2 tie at 4; 0 is hidden
  EXPECT_FLOAT_EQ(user->minDistance_Energy, 4);
  EXPECT_EQ(far->idMinDistance_Energy, 1);

  // Nobody alive but oneself: no target.
  for (auto& c : tables->listAllChar) c->Hp = 0;
  user->Hp = 1;
  gm->ReloadAll_CharMinDistance();
  EXPECT_FALSE(user->charMinDistance);
  EXPECT_FLOAT_EQ(user->minDistance, -1);
  EXPECT_EQ(east->charMinDistance.get(), user);
}

// --- small services ---

TEST_F(GameManagerMatch, HitEffectsAndScreenshots) {
  Arena(0);
  EXPECT_EQ(gm->GetEffectGetHit(), nullptr);
  std::vector<Card_Particle*> effects;
  for (int k = 0; k < 3; ++k) {
    GameObject& go = GameObject::Create("Effect_GetHit");
    effects.push_back(&go.AddComponent<Card_Particle>());
    tables->listEffectGetHit.push_back(effects.back());
  }
  effects[1]->gameObject().SetActive(false);
  effects[2]->gameObject().SetActive(false);
  EXPECT_EQ(gm->GetEffectGetHit(), effects[1]);
  effects[1]->gameObject().SetActive(true);
  effects[2]->gameObject().SetActive(true);
  EXPECT_EQ(gm->GetEffectGetHit(), nullptr);

  std::vector<TexturePtr> shots;
  for (int k = 0; k < 5; ++k) {
    shots.push_back(std::make_shared<Texture>());
    gm->AddTextureOnList(shots.back());
  }
  EXPECT_EQ(gm->ds, (std::vector<TexturePtr>{shots[2], shots[3], shots[4]}));
}

}  // namespace
