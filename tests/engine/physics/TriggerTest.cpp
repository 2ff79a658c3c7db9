#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "PhysicsScene.h"

namespace {

using Strings = std::vector<std::string>;
using Triggers = PhysicsScene;

TEST_F(Triggers, AThrownTriggerPassingAStandingCharacterReportsOneBeginAndOneEnd) {
  Strings& player = Listen(Character("Player", Vector3(0, 0, 0)));
  GameObject& k = Make("Knife", Vector3(-3, 1, 0));
  auto& body = k.AddComponent<Rigidbody>(Rigidbody::BodyType::Kinematic);
  k.AddComponent<CircleCollider>(0.2f).SetTrigger(true);
  Strings& knife = Listen(k);
  body.SetVelocity(Vector3(10, 0, 0));
  Frames(60);
  EXPECT_EQ(player, (Strings{"+Knife", "-Knife"}));
  EXPECT_EQ(knife, (Strings{"+Player", "-Player"}));
  EXPECT_NEAR(k.transform().position().x, 9, 1e-3);
  EXPECT_FLOAT_EQ(k.transform().position().y, 1);
}

// A thrown weapon: the body on the root, the trigger on a child; both hear
// of the hit, and the trigger grows with the weapon's scale.
TEST_F(Triggers, AChildTriggerRidesItsParentsBodyAndGrowsWithItsScale) {
  Listen(Character("Player", Vector3(0, 0, 1.4f)));
  for (float scale : {1.0f, 5.0f}) {
    SCOPED_TRACE(scale);
    GameObject& root = Make("Weapon", Vector3(-4, 0.5f, 0));
    root.transform().SetLocalScale(Vector3(scale));
    auto& rb = root.AddComponent<Rigidbody>(Rigidbody::BodyType::Kinematic);
    GameObject& blade = GameObject::Create("Blade", &root.transform());
    blade.AddComponent<CircleCollider>(0.2f).SetTrigger(true);
    Strings& rootLog = Listen(root);
    Strings& bladeLog = Listen(blade);
    rb.SetVelocity(Vector3(8, 0, 0));
    Frames(60);
    const Strings expected = scale > 1 ? Strings{"+Player", "-Player"} : Strings{};
    EXPECT_EQ(rootLog, expected);
    EXPECT_EQ(bladeLog, expected);
    EXPECT_NEAR(blade.transform().position().x, 5.6f, 1e-3);
    DestroyImmediate(&root);
  }
}

// Box2D makes no contact between a still trigger and a kinematic or static
// body; every kind of mover must still be seen by scenery triggers.
TEST_F(Triggers, EveryMovingKindIsSeenByAStillTrigger) {
  enum class Mover { Dynamic, Kinematic, Controller };
  for (Mover kind : {Mover::Dynamic, Mover::Kinematic, Mover::Controller}) {
    SCOPED_TRACE(static_cast<int>(kind));
    GameObject& p = Make("Pickup", Vector3(0, 0, 0));
    p.AddComponent<BoxCollider>(Vector3(1, 1, 1)).SetTrigger(true);
    Strings& pickup = Listen(p);
    GameObject& m = Make("Mover", Vector3(-3, 0, 0));
    Strings& mover = Listen(m);
    if (kind == Mover::Controller) {
      auto& cc = m.AddComponent<CharacterController>(0.4f);
      for (int i = 0; i < 60; ++i) {
        cc.Move(Vector3(0.1f, 0, 0));
        Frames(1);
      }
    } else {
      auto& rb = m.AddComponent<Rigidbody>(kind == Mover::Dynamic ? Rigidbody::BodyType::Dynamic
                                                                  : Rigidbody::BodyType::Kinematic);
      m.AddComponent<CircleCollider>(0.4f);
      rb.SetVelocity(Vector3(5, 0, 0));
      Frames(60);
    }
    EXPECT_EQ(pickup, (Strings{"+Mover", "-Mover"}));
    EXPECT_EQ(mover, (Strings{"+Pickup", "-Pickup"}));
    DestroyImmediate(&p);
    DestroyImmediate(&m);
  }
}

TEST_F(Triggers, TwoTriggersTouchingOneCharacterInOneStepBothReport) {
  Strings& player = Listen(Character("Player", Vector3(0, 0, 0)));
  std::vector<Strings*> logs;
  for (auto [name, x] : {std::tuple{"A", -0.4f}, std::tuple{"B", 0.4f}}) {
    GameObject& t = Make(name, Vector3(x, 0, 0));
    t.AddComponent<CircleCollider>(0.3f).SetTrigger(true);
    logs.push_back(&Listen(t));
  }
  Frames(1);
  std::sort(player.begin(), player.end());
  EXPECT_EQ(player, (Strings{"+A", "+B"}));
  EXPECT_EQ(*logs[0], Strings{"+Player"});
  EXPECT_EQ(*logs[1], Strings{"+Player"});
}

// The pickup switches its trigger off on the first touch: the second
// character, arriving in the same step, gets nothing.
TEST_F(Triggers, APickupSwitchedOffByTheFirstTouchIsNotSeenByTheSecond) {
  GameObject& p = Make("Pickup", Vector3(10, 0, 0));
  auto& volume = p.AddComponent<CircleCollider>(0.5f);
  volume.SetTrigger(true);
  Strings& pickup = Listen(p, [&](TriggerLog&, Collider&) { volume.SetEnabled(false); });
  GameObject& c1 = Character("First", Vector3(0, 0, 0));
  GameObject& c2 = Character("Second", Vector3(0, 0, 3));
  Strings& first = Listen(c1);
  Strings& second = Listen(c2);
  Frames(1);
  c1.transform().SetPosition(Vector3(10, 0, 0.2f));
  c2.transform().SetPosition(Vector3(10, 0, -0.2f));
  Frames(3);
  ASSERT_EQ(pickup.size(), 2u);
  EXPECT_EQ(pickup[0].substr(0, 1), "+");
  EXPECT_EQ(pickup[1], "-" + pickup[0].substr(1));
  Strings& taker = pickup[0] == "+First" ? first : second;
  Strings& other = pickup[0] == "+First" ? second : first;
  EXPECT_EQ(taker, (Strings{"+Pickup", "-Pickup"}));
  EXPECT_TRUE(other.empty());
  // Back on: both characters standing there are seen.
  p.GetComponent<TriggerLog>()->onEnter = nullptr;
  volume.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(pickup.size(), 4u);
  EXPECT_EQ(other, Strings{"+Pickup"});
}

TEST_F(Triggers, CallbacksThatDestroyOrHideEitherSideAreSafe) {
  enum class Act { DestroySelf, DestroyOther, DestroyOtherNow, HideOther, DisableSelf };
  for (Act act : {Act::DestroySelf, Act::DestroyOther, Act::DestroyOtherNow, Act::HideOther, Act::DisableSelf}) {
    SCOPED_TRACE(static_cast<int>(act));
    GameObject& t = Make("Trap", Vector3(0, 0, 0));
    auto& trigger = t.AddComponent<CircleCollider>(1.0f);
    trigger.SetTrigger(true);
    Strings& a = Listen(Character("A", Vector3(0.3f, 0, 0)));
    Strings& b = Listen(Character("B", Vector3(-0.3f, 0, 0)));
    Strings& trap = Listen(t, [&, act](TriggerLog& self, Collider& other) {
      switch (act) {
        case Act::DestroySelf: Destroy(&self.gameObject()); break;
        case Act::DestroyOther: Destroy(&other.gameObject()); break;
        case Act::DestroyOtherNow: DestroyImmediate(&other.gameObject()); break;
        case Act::HideOther: other.gameObject().SetActive(false); break;
        case Act::DisableSelf: trigger.SetEnabled(false); break;
      }
    });
    Frames(3);
    ASSERT_FALSE(trap.empty());
    Strings& firstLog = trap[0] == "+A" ? a : b;
    Strings& secondLog = trap[0] == "+A" ? b : a;
    const std::string firstName = trap[0].substr(1), secondName = firstName == "A" ? "B" : "A";
    switch (act) {
      case Act::DestroySelf:  // gone before the second is told; the first hears it go
        EXPECT_EQ(trap, Strings{"+" + firstName});
        EXPECT_EQ(firstLog, (Strings{"+Trap", "-Trap"}));
        EXPECT_TRUE(secondLog.empty());
        break;
      case Act::DisableSelf:
        EXPECT_EQ(trap, (Strings{"+" + firstName, "-" + firstName}));
        EXPECT_EQ(firstLog, (Strings{"+Trap", "-Trap"}));
        EXPECT_TRUE(secondLog.empty());
        break;
      case Act::DestroyOther:
      case Act::HideOther:  // each is seen, then leaves
        EXPECT_EQ(trap, (Strings{"+" + firstName, "+" + secondName, "-" + firstName, "-" + secondName}));
        EXPECT_EQ(firstLog, Strings{"+Trap"});
        EXPECT_EQ(secondLog, Strings{"+Trap"});
        break;
      case Act::DestroyOtherNow:  // freed at once: nobody to name in an exit
        EXPECT_EQ(trap, (Strings{"+" + firstName, "+" + secondName}));
        EXPECT_EQ(firstLog, Strings{"+Trap"});
        break;
    }
    for (GameObject* go : SceneManager::GetActiveScene().GetRootGameObjects()) DestroyImmediate(go);
    EXPECT_EQ(PhysicsWorld::Current().bodyCount(), 0);
  }
}

TEST_F(Triggers, SwitchingAColliderOffEndsItsContactsAndOnBeginsThemAgain) {
  GameObject& z = Make("Zone", Vector3(0, 0, 0));
  z.AddComponent<BoxCollider>(Vector3(4, 1, 4)).SetTrigger(true);
  Strings& zone = Listen(z);
  GameObject& c = Character("Player", Vector3(0, 0, 0));
  Strings& player = Listen(c);
  Frames(1);
  auto* cc = c.GetComponent<CharacterController>();
  cc->SetEnabled(false);  // a dead character: both sides hear the end
  EXPECT_EQ(zone, (Strings{"+Player", "-Player"}));
  EXPECT_EQ(player, (Strings{"+Zone", "-Zone"}));
  cc->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(zone.back(), "+Player");
  c.SetActive(false);  // an object going away hears nothing more
  EXPECT_EQ(zone.back(), "-Player");
  EXPECT_EQ(player.back(), "+Zone");
  c.SetActive(true);
  Frames(1);
  Destroy(&c);
  Frames(1);
  EXPECT_EQ(zone, (Strings{"+Player", "-Player", "+Player", "-Player", "+Player", "-Player"}));
  EXPECT_EQ(PhysicsWorld::Current().colliderCount(), 1);
}

// Objects of a scene being unloaded tear down together without exits.
TEST_F(Triggers, ASceneSwitchSendsNoExitsBetweenItsOwnObjects) {
  Strings* zone = nullptr;
  SceneManager::RegisterScene("Arena", [&](Scene&) {
    GameObject& z = Make("Zone", Vector3(0, 0, 0));
    z.AddComponent<BoxCollider>(Vector3(4, 1, 4)).SetTrigger(true);
    zone = &Listen(z);
  });
  engine->sceneManager().LoadNow("Arena");
  GameObject& kept = Character("Kept", Vector3(0, 0, 0));
  SceneManager::DontDestroyOnLoad(kept);
  Strings& keptLog = Listen(kept);
  Frames(1);
  EXPECT_EQ(*zone, Strings{"+Kept"});
  engine->sceneManager().LoadNow("Arena");  // the kept character hears the old zone go, then meets the new one
  Frames(1);
  EXPECT_EQ(keptLog, (Strings{"+Zone", "-Zone", "+Zone"}));
}

// Switching off a trigger from outside a step tells its partners at once; an
// exit handler there that switches off another trigger sends those exits in
// the middle of the first report, and the listeners after it still hear theirs.
TEST_F(Triggers, AnExitThatSwitchesOffAnotherTriggerStillReachesEveryListener) {
  struct SwitchOff : Component {
    Collider* target = nullptr;
    void OnTriggerExit(Collider&) override {
      if (target) target->SetEnabled(false);
      target = nullptr;
    }
  };
  auto zone = [&](const char* name, const Vector3& at) -> Collider& {
    auto& c = Make(name, at).AddComponent<CircleCollider>(2.0f);
    c.SetTrigger(true);
    return c;
  };
  Collider& first = zone("First", Vector3(0, 0, 0));
  Collider& second = zone("Second", Vector3(0, 0, 3));
  GameObject& inFirst = Character("InFirst", Vector3(-1, 0, 0));
  Strings& before = Listen(inFirst);
  inFirst.AddComponent<SwitchOff>().target = &second;
  Strings& after = Listen(inFirst);
  Strings& inBoth = Listen(Character("InBoth", Vector3(0, 0, 1.5f)));
  Frames(2);
  ASSERT_EQ(inBoth.size(), 2u);

  first.SetEnabled(false);
  EXPECT_EQ(before, (Strings{"+First", "-First"}));
  EXPECT_EQ(after, (Strings{"+First", "-First"}));
  ASSERT_EQ(inBoth.size(), 4u);
  Strings exits(inBoth.begin() + 2, inBoth.end());
  std::sort(exits.begin(), exits.end());
  EXPECT_EQ(exits, (Strings{"-First", "-Second"}));
}

}  // namespace
