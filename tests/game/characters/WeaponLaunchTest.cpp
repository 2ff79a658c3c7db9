#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ai/Leader.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/DamageEntity.h"
#include "game/characters/Obj_3D.h"
#include "game/characters/PlayerController.h"
#include "game/characters/WeaponLaunch.h"
#include "game/content/scenes/GameContent.h"
#include "game/content/scenes/ProjectileTemplates.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/match/SceneTables.h"
#include "support/HeadlessEngine.h"
#include "support/ShippedTuning.h"

namespace {

// Where a projectile starts and which way it flies.
struct Shot {
  Vector3 spawn;
  Vector3 direction;
};

// The match controller and the screen manager as inactive holders (only the
// pool list and the catalogue are used), the real projectile templates, and
// throwers built by hand: facing +x (so right is -z and left is +z), size 1
// (S = 2), the hand at height 1.2, and a spawn offset of 0.5 so that o * S = 1.
class WeaponLaunchTest : public HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    DataLoader::Reset();
    GameSave save;
    save.idMode = 1;
    save.isSound = true;
    DataLoader::gameSave = save;
    DataLoader::isLoaded = true;
    GameContent::RegisterAll(std::filesystem::path(ZANDORO_SOURCE_DIR) / "assets");

    GameObject& holders = GameObject::Create("Holders");
    holders.SetActive(false);
    gm = &GameObject::Create("GameManager", &holders.transform()).AddComponent<GameManager>();
    static_cast<GameTuning&>(*gm) = ShippedTuning();
    gm->listWeapon[kWeapon].damagePrefab.spawnForwardOffset = 0.5f;
    // Flights of a fixed life, whatever the catalogue is tuned to, so that a
    // second of frames always ends them.
    for (WeaponData& w : gm->listWeapon) w.damagePrefab.lifeTime = 0.5f;
    ProjectileTemplates::Register(*gm);
    GameManager::instance = gm;
    tables = &GameObject::Create("SceneTables", &holders.transform()).AddComponent<SceneTables>();
    SceneTables::current = tables;
  }

  void TearDown() override {
    GameManager::instance = nullptr;
    SceneTables::current = nullptr;
    DataLoader::Reset();
    HeadlessEngine::TearDown();
  }

  template <class Kind = CharacterBase>
  Kind& Thrower(const std::string& name, int bullets, int idGun = kWeapon) {
    GameObject& root = GameObject::Create(name);
    root.tag = "Leader";
    auto& c = root.AddComponent<Kind>();
    c.idGun = idGun;
    c.Hp = c.HpMax = 1;
    c.Huge = 1.0f;
    c.BulletCount = bullets;
    GameObject& pivot = GameObject::Create("tran_Rotate", &root.transform());
    pivot.transform().SetLocalEulerAngles({0, 90, 0});
    c.tran_Rotate = &pivot.transform();
    GameObject& model = GameObject::Create("Model", &pivot.transform());
    auto& cm = model.AddComponent<CharacterModel>();
    GameObject& hand = GameObject::Create("Hand", &model.transform());
    hand.transform().SetLocalPosition({0.3f, 1.2f, 0});
    cm.rightHandContainer = &hand.transform();
    cm.weapon = &GameObject::Create("weapon", &hand.transform()).AddComponent<Obj_3D>();
    c.characterModel = &cm;
    return c;
  }

  // Throws once; the new flights in the order they were placed.
  std::vector<Shot> Throw(CharacterBase& c, Ability ability) {
    gm->ability_Cur = ability;
    const size_t before = Flying(&c).size();
    WeaponLaunch::Launch(gm->listWeapon[static_cast<size_t>(c.idGun)], &c, false);
    std::vector<Shot> out;
    std::vector<DamageEntity*> now = Flying(&c);
    for (size_t i = before; i < now.size(); ++i) {
      out.push_back({now[i]->transform().position(), now[i]->transform().forward()});
    }
    return out;
  }

  std::vector<DamageEntity*> Flying(const CharacterBase* by) const {
    std::vector<DamageEntity*> out;
    for (const auto& ref : tables->listAllWeapon)
      if (ref && ref->gameObject().activeSelf() && ref->attacker.get() == by) out.push_back(ref.get());
    return out;
  }

  static constexpr int kWeapon = 0;
  GameManager* gm = nullptr;
  SceneTables* tables = nullptr;
};

Vector3 Unit(Vector3 v) { return v / std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

void ExpectShots(const std::vector<Shot>& got, const std::vector<Shot>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("copy " + std::to_string(i));
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(got[i].spawn[a], want[i].spawn[a], 1e-4f) << "spawn axis " << a;
      EXPECT_NEAR(got[i].direction[a], Unit(want[i].direction)[a], 1e-4f) << "direction axis " << a;
    }
  }
}

// A fan copy at lateral z (left is +z): one ahead of the thrower, aimed out by the same amount.
Shot Fan(float z) { return {{1, 1.2f, z}, {1, 0, z}}; }

TEST_F(WeaponLaunchTest, PatternsByCountAndAbility) {
  const float kDiag = 1.0f;
  struct Case {
    const char* what;
    int bullets;
    Ability ability;
    std::vector<Shot> want;
  };
  const std::vector<Case> cases = {
      {"one straight", 1, Ability::None, {Fan(0)}},
      {"two: straight and left at 0.3 S", 2, Ability::None, {Fan(0), Fan(0.6f)}},
      {"three at 0.25 S", 3, Ability::None, {Fan(0), Fan(0.5f), Fan(-0.5f)}},
      {"five at 0.2 S steps", 5, Ability::None, {Fan(0), Fan(0.4f), Fan(-0.4f), Fan(0.8f), Fan(-0.8f)}},
      {"none", 0, Ability::None, {}},
      {"circle of one", 1, Ability::DiagonalAttack, {Fan(0)}},
      {"circle of four",
       4,
       Ability::DiagonalAttack,
       {{{kDiag, 1.2f, 0}, {1, 0, 0}},
        {{0, 1.2f, -kDiag}, {0, 0, -1}},
        {{-kDiag, 1.2f, 0}, {-1, 0, 0}},
        {{0, 1.2f, kDiag}, {0, 0, 1}}}},
      {"three arrows from one",
       1,
       Ability::TripleArrow,
       {Fan(0), {{0.6f, 1.2f, -0.75f}, {1, 0, -1}}, {{-0.6f, 1.2f, 0.75f}, {1, 0, 1}}}},
      {"behind", 1, Ability::AttackBehind, {Fan(0), {{-0.5f, 1.2f, 0}, {-1, 0, 0}}}},
      {"cross", 1, Ability::CrossAttack, {Fan(0), {{0, 1.2f, -0.5f}, {0, 0, -1}}, {{0, 1.2f, 0.5f}, {0, 0, 1}}}},
      {"continuous: a second fan from the hand",
       2,
       Ability::Continuous,
       {Fan(0), Fan(0.6f), {{0, 1.2f, 0}, {1, 0, 0}}, {{0, 1.2f, 0}, {1, 0, 0.6f}}}},
      {"continuous with none", 0, Ability::Continuous, {}},
      {"an ability that lays nothing out", 1, Ability::Piercing, {Fan(0)}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterBase& thrower = Thrower("Thrower_" + std::to_string(n++), c.bullets);
    ExpectShots(Throw(thrower, c.ability), c.want);
    // Every copy has a projectile of its own.
    std::set<DamageEntity*> distinct;
    for (DamageEntity* d : Flying(&thrower)) distinct.insert(d);
    EXPECT_EQ(distinct.size(), c.want.size());
    DestroyImmediate(&thrower.gameObject());
  }
}

TEST_F(WeaponLaunchTest, NullThrowerThrowsNothing) {
  WeaponLaunch::Launch(gm->listWeapon[kWeapon], nullptr, false);
  EXPECT_TRUE(tables->listAllWeapon.empty());
}

// Both throw in the same step: the first one's projectile is busy for the
// second. Later throws reuse the pool, which never grows past what flew at once.
TEST_F(WeaponLaunchTest, ThrowersOfOneWeaponNeverShareAndThePoolOnlyGrowsToWhatFlies) {
  CharacterBase& a = Thrower("A", 2);
  CharacterBase& b = Thrower("B", 1);
  b.transform().SetPosition({0, 0, 20});
  // A projectile of another weapon is never taken.
  CharacterBase& other = Thrower("Other", 1, kWeapon + 1);
  other.transform().SetPosition({0, 0, -20});
  Throw(other, Ability::None);
  Frames(60);  // its flight ends; it waits idle in the pool

  Throw(a, Ability::None);
  Throw(b, Ability::None);
  ASSERT_EQ(Flying(&a).size(), 2u);
  ASSERT_EQ(Flying(&b).size(), 1u);
  std::set<DamageEntity*> all{Flying(&a)[0], Flying(&a)[1], Flying(&b)[0]};
  EXPECT_EQ(all.size(), 3u);
  EXPECT_EQ(tables->listAllWeapon.size(), 4u);

  for (int round = 0; round < 3; ++round) {
    Frames(60);
    ASSERT_TRUE(Flying(&a).empty()) << "the flights end with their life";
    Throw(b, Ability::None);
    Throw(a, Ability::None);
  }
  EXPECT_EQ(tables->listAllWeapon.size(), 4u);
  for (const auto& ref : tables->listAllWeapon) {
    if (ref->attacker.get() != &other) {
      EXPECT_EQ(ref->idWeapon, kWeapon);
    }
  }
}

// The user and the bots throw through the one operation: only a living
// thrower of a weapon that exists lets one go, a strong throw spends the
// energy unless the thrower died in its wind-up, and the hand empties in
// every case.
TEST_F(WeaponLaunchTest, ThrowWeaponLetsGoOnlyWhatExistsAndAlwaysEmptiesTheHand) {
  struct Case {
    const char* what;
    int idGun;
    bool dead;
    int flights;
    int energyAfter;
  };
  const int past = static_cast<int>(gm->listWeapon.size());
  const std::vector<Case> cases = {
      {"a weapon of the catalogue", kWeapon, false, 1, 0},
      {"a negative weapon id", -1, false, 0, 0},
      {"a weapon id past the catalogue", past, false, 0, 0},
      {"dead in the wind-up", kWeapon, true, 0, 1},
  };
  int n = 0;
  for (bool user : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(user ? "user, " : "bot, ") + c.what);
      const std::string name = "Thrower_" + std::to_string(n++);
      CharacterBase& thrower = user ? static_cast<CharacterBase&>(Thrower<PlayerController>(name, 1, c.idGun))
                                    : static_cast<CharacterBase&>(Thrower<Leader>(name, 1, c.idGun));
      if (c.dead) thrower.Hp = 0;
      thrower.energy = 1;
      thrower.ThrowWeapon(true, true);
      EXPECT_EQ(Flying(&thrower).size(), static_cast<size_t>(c.flights));
      EXPECT_EQ(thrower.energy, c.energyAfter);
      EXPECT_FALSE(thrower.characterModel->weapon->gameObject().activeSelf());
      DestroyImmediate(&thrower.gameObject());
    }
  }
}

// The throw sound is quieter the more weapons leave the hand at once.
TEST_F(WeaponLaunchTest, ThrowVolumeFallsWithTheWeaponCount) {
  for (auto [bullets, volume] : {std::pair{1, 1.0f}, std::pair{5, 0.6f}}) {
    SCOPED_TRACE(bullets);
    CharacterBase& c = Thrower("T" + std::to_string(bullets), bullets);
    Throw(c, Ability::None);
    for (DamageEntity* d : Flying(&c)) {
      ASSERT_TRUE(d->audioSource);
      EXPECT_NEAR(d->audioSource->volume(), volume, 1e-5f);
      EXPECT_EQ(d->audioSource->clip(), d->audioClip_Attack);
    }
  }
}

}  // namespace
