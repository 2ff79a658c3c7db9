#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/ai/Leader.h"
#include "game/characters/Card_Particle.h"
#include "game/characters/DamageEntity.h"
#include "game/characters/WeaponLaunch.h"
#include "game/content/scenes/ProjectileTemplates.h"
#include "game/data/DataLoader.h"
#include "game/data/GameTuning.h"
#include "support/MatchScene.h"

namespace {

// A running Survival match on the real arena with real physics. The bots'
// brains are off and the user stands still unless a test lets it act; the
// fights happen at an open site off the map, thrown by the user along +x.
class DamageEntityTest : public MatchScene {
 protected:
  static constexpr float kSiteX = -300.0f;
  static constexpr float kSiteZ = 300.0f;

  void SetUp() override {
    MatchScene::SetUp();
    ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 1));
    if (GameObject* brains = GameObject::Find("OnlineManager")) brains->SetActive(false);
    Seconds(0.7);  // the pools are made
    PinFlights();
    user = player();
    user->isStopUpdate = true;
    user->transform().SetPosition(Site(0));
    user->tran_Rotate->SetLocalEulerAngles({0, 90, 0});
    user->BulletCount = 1;
    user->Huge = 0.5f;
    user->Hp = user->HpMax = 3;
    user->isInvincible = false;
    for (CharacterBase* b : bots()) {
      if (b->leader && b->leader->thisAgent) b->leader->thisAgent->SetEnabled(false);
    }
    for (const char* dir : {"+x", "-x"}) {
      RaycastHit hit;
      const Vector3 d(dir[0] == '+' ? 1.0f : -1.0f, 0, 0);
      for (float side : {-3.0f, 0.0f, 3.0f}) {
        ASSERT_FALSE(Physics::Raycast(Site(0) + Vector3(0, 0, side), d, 40.0f, Physics::kAllLayers, hit, true))
            << "the test site is not clear";
      }
    }
  }

  // The flights of this file's own, whatever the catalogue is tuned to: at
  // the base size every weapon flies 10 m/s for half a second, starting
  // 0.45 m ahead. The catalogue record, the templates and the pooled
  // projectiles all carry them.
  static constexpr float kLife = 0.5f;
  void PinFlights() {
    for (WeaponData& w : gm()->listWeapon) {
      w.damagePrefab.speed = 100.0f;
      w.damagePrefab.lifeTime = kLife;
      w.damagePrefab.spawnForwardOffset = 0.45f;
    }
    ProjectileTemplates::Register(*gm());
    for (const auto& ref : gui()->listAllWeapon) {
      if (ref) ref->lifeTime = kLife;
    }
  }

  static Vector3 Site(float x, float z = 0.0f) { return {kSiteX + x, 0.0f, kSiteZ + z}; }

  void UseWeapon(const std::string& name) {
    const auto& weapons = gm()->listWeapon;
    for (size_t i = 0; i < weapons.size(); ++i) {
      if (weapons[i].nameWeapon == name) user->idGun = static_cast<int>(i);
    }
    ASSERT_EQ(weapons[static_cast<size_t>(user->idGun)].nameWeapon, name);
  }

  // Bot `i` of the field, standing at the site `x` metres down the lane.
  CharacterBase& Victim(size_t i, float x, float z = 0.0f) {
    CharacterBase& b = *bots().at(i);
    b.transform().SetPosition(Site(x, z));
    b.Hp = b.HpMax = 3;
    b.isInvincible = false;
    return b;
  }

  DamageEntity* Throw(bool growing = false) {
    WeaponLaunch::Launch(gm()->listWeapon[static_cast<size_t>(user->idGun)], user, growing);
    DamageEntity* last = nullptr;
    for (const auto& ref : gui()->listAllWeapon) {
      if (ref && ref->gameObject().activeSelf() && ref->attacker.get() == user) last = ref.get();
    }
    return last;
  }

  struct Flight {
    float farthest = 0.0f;  // from the thrower, along the ground
    float largestScale = 0.0f;
    float seconds = 0.0f;
  };
  // Follows a projectile frame by frame until it is switched off (or the cap).
  Flight Follow(DamageEntity& d, double cap = 5.0) {
    Flight f;
    const Vector3 from = user->transform().position();
    for (int frame = 0; frame < static_cast<int>(cap * 60) && d.gameObject().activeSelf(); ++frame) {
      Vector3 p = d.transform().position() - from;
      f.farthest = std::max(f.farthest, std::sqrt(p.x * p.x + p.z * p.z));
      f.largestScale = std::max(f.largestScale, d.transform().localScale().x);
      Frames(1);
      f.seconds += 1.0f / 60.0f;
    }
    return f;
  }

  PlayerController* user = nullptr;
};

// Three bots in a line: a piercing or growing weapon hits each once, a plain
// one is spent on the first. The thrower is never hit by its own weapon.
TEST_F(DamageEntityTest, ALineOfBotsIsHitOncePerBotOrOnlyAtTheFront) {
  struct Case {
    const char* what;
    Ability ability;
    bool growing;
    std::vector<int> hpAfter;
  };
  for (const Case& c :
       {Case{"plain", Ability::None, false, {2, 3, 3}}, Case{"piercing", Ability::Piercing, false, {2, 2, 2}},
        Case{"growing", Ability::None, true, {2, 2, 2}}}) {
    SCOPED_TRACE(c.what);
    UseWeapon("Knife");
    gm()->ability_Cur = c.ability;
    std::vector<CharacterBase*> line;
    for (size_t i = 0; i < 3; ++i) line.push_back(&Victim(i, 1.5f + 1.1f * static_cast<float>(i)));
    Frames(1);
    DamageEntity* d = Throw(c.growing);
    ASSERT_NE(d, nullptr);
    Follow(*d);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(line[i]->Hp, c.hpAfter[i]) << "bot " << i;
    EXPECT_EQ(user->Hp, 3);
    EXPECT_EQ(static_cast<int>(d->list_ApplyDamage.size()),
              static_cast<int>(std::count(c.hpAfter.begin(), c.hpAfter.end(), 2)));

    // The front bot's own hit effect showed where it was hit, sized for both, and went off again.
    Card_Particle* effect = line[0]->effect_GetHit.get();
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(effect->transform().localScale().x, line[0]->Huge + user->Huge, 1e-4f);
    EXPECT_LT(std::abs(effect->transform().position().x - line[0]->transform().position().x), 1.5f);
    Seconds(3.5);
    EXPECT_FALSE(effect->gameObject().activeSelf());
    for (CharacterBase* b : line) b->transform().SetPosition(Site(0, 50));
  }
}

// The strong throw flies at twice the speed for the same life, so twice as
// far, and swells on the way up to ten times its starting size.
TEST_F(DamageEntityTest, AGrowingThrowFliesTwiceAsFarAndGrowsUpToTenTimes) {
  UseWeapon("Knife");
  DamageEntity* plain = Throw(false);
  ASSERT_NE(plain, nullptr);
  const Flight normal = Follow(*plain);
  DamageEntity* strong = Throw(true);
  ASSERT_NE(strong, nullptr);
  const Flight grown = Follow(*strong);
  EXPECT_NEAR(grown.farthest / normal.farthest, 2.0f, 0.12f);
  EXPECT_NEAR(grown.seconds, normal.seconds, 0.05f);
  const float start = 2.0f * user->Huge;
  EXPECT_NEAR(normal.largestScale, start, 1e-4f);
  EXPECT_GT(grown.largestScale, start * 2.0f);

  // A long life shows the cap.
  for (const auto& ref : gui()->listAllWeapon) {
    if (ref && ref->idWeapon == user->idGun) ref->lifeTime = 2.5f;
  }
  DamageEntity* longer = Throw(true);
  ASSERT_NE(longer, nullptr);
  const Flight capped = Follow(*longer);
  EXPECT_GE(capped.largestScale, start * 10.0f);
  EXPECT_LT(capped.largestScale, start * 10.0f + 0.2f);
}

// A wall ahead stops a throw, which then hits no one behind it; under
// WallBreak it goes through. A stuck boomerang goes after a second and never
// turns back; a stuck knife stays until its life is over.
TEST_F(DamageEntityTest, WallsStopThrowsUnlessTheyBreakThrough) {
  GameObject& wall = GameObject::Create("TestWall");
  wall.tag = "MeshCollider";
  wall.transform().SetPosition(Site(2.5f));
  wall.AddComponent<BoxCollider>(Vector3(0.4f, 3.0f, 6.0f));
  struct Case {
    const char* weapon;
    Ability ability;
    bool sticks;
    float gone;  // seconds after the throw when it is switched off, about; < 0: spent on the bot
  };
  for (const Case& c : {Case{"Knife", Ability::None, true, kLife}, Case{"Boomerang", Ability::None, true, 1.2f},
                        Case{"Knife", Ability::WallBreak, false, -1.0f}}) {
    SCOPED_TRACE(std::string(c.weapon) + (c.sticks ? "" : " through"));
    UseWeapon(c.weapon);
    gm()->ability_Cur = c.ability;
    CharacterBase& behind = Victim(0, 3.5f);
    Frames(1);
    DamageEntity* d = Throw();
    ASSERT_NE(d, nullptr);
    const Flight f = Follow(*d);
    EXPECT_EQ(d->isStop, c.sticks);
    EXPECT_EQ(behind.Hp, c.sticks ? 3 : 2);
    EXPECT_FALSE(d->isComingBack);
    if (c.sticks) {
      EXPECT_LT(f.farthest, 2.5f);
    } else {
      EXPECT_GT(f.farthest, 2.7f) << "not past the wall";
    }
    if (c.gone > 0) {
      EXPECT_NEAR(f.seconds, c.gone, 0.1f);
    }
    behind.transform().SetPosition(Site(0, 50));
  }
}

// Out, then back after its life at one and a half times the speed: a bot
// that steps into the way back is hit; with no one in the way the thrower
// catches it; a dead thrower's boomerang just goes.
TEST_F(DamageEntityTest, ABoomerangComesBackHitsWhatItMissedAndIsCaught) {
  UseWeapon("Boomerang");
  enum class Back { ThroughABot, Caught, ThrowerDies };
  for (Back back : {Back::ThroughABot, Back::Caught, Back::ThrowerDies}) {
    SCOPED_TRACE(static_cast<int>(back));
    user->Hp = 3;
    CharacterBase& late = Victim(0, 0, 40);  // well off the way out
    DamageEntity* d = Throw();
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < 120 && !d->isComingBack; ++i) Frames(1);
    ASSERT_TRUE(d->isComingBack);
    ASSERT_TRUE(d->gameObject().activeSelf());
    const float turnedAt = d->transform().position().x - user->transform().position().x;
    EXPECT_GT(turnedAt, 4.0f);
    if (back == Back::ThroughABot) late.transform().SetPosition(Site(turnedAt / 2));
    if (back == Back::ThrowerDies) user->Hp = 0;
    Frames(2);
    if (back == Back::ThrowerDies) {
      EXPECT_FALSE(d->gameObject().activeSelf());
    } else {
      const Flight f = Follow(*d, 2.0);
      EXPECT_LT(f.seconds, 1.0f) << "not home in time";
      EXPECT_EQ(late.Hp, back == Back::ThroughABot ? 2 : 3);
      EXPECT_EQ(user->Hp, 3);
    }
    EXPECT_FALSE(d->gameObject().activeSelf());
  }
}

// In Dudire Dide hit effects come from one shared pool: an idle one is
// reused, and a new "Effect_GetHit" joins the pool only while every pooled
// one still shows. Each is tinted for the character it marks.
TEST_F(DamageEntityTest, DudireDideHitEffectsComeFromTheirSharedPool) {
  DataLoader::gameSave->idMode = 2;
  UseWeapon("Knife");
  CharacterBase& bot = Victim(0, 1.5f);
  bot.Hp = bot.HpMax = 5;
  bot.color = Color(0.2f, 0.6f, 1.0f, 1.0f);
  ASSERT_TRUE(gui()->listEffectGetHit.empty());
  Frames(1);

  // One hit, shown once the projectile is done with it.
  auto hit = [&] {
    DamageEntity* d = Throw();
    if (!d) return static_cast<Card_Particle*>(nullptr);
    Follow(*d);
    return d->effectGetHit_Case.get();
  };
  Card_Particle* first = hit();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(gui()->listEffectGetHit.size(), 1u);
  EXPECT_EQ(gui()->listEffectGetHit[0].get(), first);
  EXPECT_TRUE(first->gameObject().activeSelf());
  ASSERT_NE(first->particleSystem_1, nullptr);
  const Color tint = bot.color * 0.9f;
  for (int a = 0; a < 4; ++a) EXPECT_NEAR(first->particleSystem_1->startColor[a], tint[a], 1e-5f);
  EXPECT_LT(std::abs(first->transform().position().x - bot.transform().position().x), 1.5f);

  Card_Particle* second = hit();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first) << "the first still shows";
  EXPECT_EQ(gui()->listEffectGetHit.size(), 2u);

  Seconds(3.5);  // both have switched themselves off
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_FALSE(second->gameObject().activeSelf());
  EXPECT_EQ(hit(), first);
  EXPECT_EQ(gui()->listEffectGetHit.size(), 2u);
  EXPECT_EQ(bot.Hp, 2) << "three hits, three lives";
}

// A character is hit on its body: a trigger around it (a zombie's touch
// ring) that the lane crosses, 2 m beside the body, takes no life.
TEST_F(DamageEntityTest, ATriggerAroundACharacterIsNotItsBody) {
  UseWeapon("Knife");
  CharacterBase& bot = Victim(0, 3.0f, 2.0f);
  auto& ring = bot.gameObject().AddComponent<CircleCollider>(6.0f);  // 3 m at the bot's half scale
  ring.SetTrigger(true);
  Frames(1);
  DamageEntity* d = Throw();
  ASSERT_NE(d, nullptr);
  Follow(*d);
  EXPECT_EQ(bot.Hp, 3);
  // In the lane, its body is hit.
  bot.transform().SetPosition(Site(3.0f));
  Frames(1);
  DamageEntity* again = Throw();
  ASSERT_NE(again, nullptr);
  Follow(*again);
  EXPECT_EQ(bot.Hp, 2);
}

// A flight that ends between its hit and the hit's delayed switch-off leaves
// nothing behind for the projectile's next flight.
TEST_F(DamageEntityTest, AHitsDelayedSwitchOffNeverEndsTheNextFlight) {
  UseWeapon("Knife");
  CharacterBase& bot = Victim(0, 1.5f);
  Frames(1);
  DamageEntity* d = Throw();
  ASSERT_NE(d, nullptr);
  for (int i = 0; i < 60 && !d->isDestroyed; ++i) Frames(1);
  ASSERT_TRUE(d->isDestroyed);
  ASSERT_TRUE(d->gameObject().activeSelf()) << "the hit's switch-off is still pending";
  bot.transform().SetPosition(Site(0, 50));

  // Out of the pool again at once, as the next throw of this weapon would take it.
  d->gameObject().SetActive(false);
  d->transform().SetPosition(user->transform().position());
  d->gameObject().SetActive(true);
  EXPECT_FALSE(d->isDestroyed);
  Seconds(0.2);
  EXPECT_TRUE(d->gameObject().activeSelf());
  Follow(*d);
  EXPECT_FALSE(d->gameObject().activeSelf()) << "its own life still ends it";
}

// The user's own throw, on its own: standing still with a bot in reach, the
// user turns, throws and the bot loses its life.
TEST_F(DamageEntityTest, TheUsersThrowTakesABotsLife) {
  user->isStopUpdate = false;
  CharacterBase& target = Victim(0, 0, 3.0f);
  target.Hp = target.HpMax = 1;
  const int kills = user->kill_Exp;
  // The bots' stepper is off: the nearest opponent is found here instead.
  for (int i = 0; i < 150; ++i) {
    gm()->ReloadAll_CharMinDistance();
    Frames(1);
  }
  EXPECT_LE(target.Hp, 0);
  EXPECT_EQ(target.idCharKillBy, user->idChar);
  EXPECT_GT(user->kill_Exp, kills);
}

}  // namespace
