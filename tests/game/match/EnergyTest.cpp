// Energy pickups on a real arena, behind the home screen (the field stands
// still): who takes a charge, and where a taken pickup comes back.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TweenScale.h"
#include "engine/physics/Collider.h"
#include "game/match/Energy.h"
#include "support/MatchScene.h"

namespace {

class EnergyPickup : public MatchScene {
 protected:
  void SetUp() override {
    MatchScene::SetUp();
    ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, false, 1));
    ASSERT_GE(gui()->listEnergy.size(), 2u);
    ASSERT_GE(bots().size(), 2u);
    cursorAtStart = gui()->idNode_Energy;
    // Some start nodes lie next to a pickup: those characters step aside and
    // the pickups they took come back before a test begins.
    int aside = 0;
    for (const Ref<CharacterBase>& c : gui()->listAllChar) {
      for (const Ref<Energy>& e : gui()->listEnergy) {
        if (glm::distance(c->transform().position(), e->transform().position()) < 4.0f) {
          StepAway(*c, aside++);
          break;
        }
      }
      c->energy = 0;
    }
    Seconds(Energy::ReturnSeconds + 0.2);
    for (const Ref<Energy>& e : gui()->listEnergy) ASSERT_TRUE(Available(*e));
  }

  Energy& Pickup(int i) { return *gui()->listEnergy[i]; }
  static bool Available(const Energy& e) { return e.obj_3D->activeSelf() && e.collider->enabled(); }

  // Puts a character on the pickup and runs the fixed step that reports it.
  void StepOnto(std::vector<CharacterBase*> who, Energy& e) {
    for (CharacterBase* c : who) c->transform().SetPosition(e.transform().position());
    Seconds(0.05);
  }

  // Somewhere no pickup lies, so a returning one is not taken at once.
  static void StepAway(CharacterBase& c, int slot = 0) {
    c.transform().SetPosition({500.0f + 10.0f * static_cast<float>(slot), 0.0f, 500.0f});
  }

  int cursorAtStart = -1;

  Vector3 RouteNode(int entry) const {
    return AllNodes::Instance->nodes_MoveAI[gui()->listIDNode_Energy[entry]]->position();
  }
};

// Two characters on one pickup in the same step: one charge is given and
// the pickup is gone for the other.
TEST_F(EnergyPickup, FirstOfTwoInOneStepTakesIt) {
  CharacterBase& a = *bots()[0];
  CharacterBase& b = *bots()[1];
  a.energy = b.energy = 0;
  StepOnto({&a, &b}, Pickup(0));
  EXPECT_EQ(a.energy + b.energy, 1);
  EXPECT_FALSE(Pickup(0).obj_3D->activeSelf());
  EXPECT_FALSE(Pickup(0).collider->enabled());
}

TEST_F(EnergyPickup, ChargesOnceAndCuesTheUser) {
  // The user, uncharged: charged, and the strong-attack circle grows at once.
  PlayerController& user = *player();
  ASSERT_TRUE(user.twn_Scale_RangeAttack_Fake);
  user.twn_Scale_RangeAttack_Fake->delay = 0.35f;
  user.energy = 0;
  StepOnto({&user}, Pickup(0));
  EXPECT_EQ(user.energy, 1);
  EXPECT_FALSE(Available(Pickup(0)));
  EXPECT_TRUE(user.twn_Scale_RangeAttack_Fake->enabled());
  EXPECT_TRUE(user.twn_Scale_RangeAttack_Fake->isPlayingForward());
  EXPECT_EQ(user.twn_Scale_RangeAttack_Fake->delay, 0.0f);

  // A charged bot uses the pickup up and keeps its single charge.
  CharacterBase& bot = *bots()[0];
  bot.energy = 1;
  StepOnto({&bot}, Pickup(1));
  EXPECT_EQ(bot.energy, 1);
  EXPECT_FALSE(Available(Pickup(1)));
}

// A taken pickup stays away five seconds, then drops in at the next entry
// of the shared route; past the route's end it starts over.
TEST_F(EnergyPickup, ComesBackAtTheNextRouteEntry) {
  const int pickups = static_cast<int>(gui()->listEnergy.size());
  ASSERT_EQ(cursorAtStart, pickups - 1) << "the cursor starts at the last pickup's entry";
  ASSERT_GT(static_cast<int>(gui()->listIDNode_Energy.size()), pickups);

  struct Case {
    const char* what;
    int routeLength;  // 0: the whole route
    int cursor;
    int comesBackAt;
  };
  const Case cases[] = {
      {"whole route", 0, pickups - 1, pickups},
      {"three-entry route", 3, 2, 0},
  };
  CharacterBase& bot = *bots()[0];
  int taken = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.routeLength > 0) gui()->listIDNode_Energy.resize(c.routeLength);
    gui()->idNode_Energy = c.cursor;
    Energy& e = Pickup(taken++);
    bot.energy = 0;
    StepOnto({&bot}, e);
    ASSERT_FALSE(Available(e));
    StepAway(bot);
    Seconds(4.8);
    EXPECT_FALSE(Available(e)) << "back too early";
    Seconds(0.3);
    EXPECT_TRUE(Available(e));
    EXPECT_EQ(gui()->idNode_Energy, c.comesBackAt);
    const Vector3 at = e.transform().position();
    const Vector3 node = RouteNode(c.comesBackAt);
    EXPECT_NEAR(at.x, node.x, 1e-3f);
    EXPECT_NEAR(at.z, node.z, 1e-3f);
    EXPECT_TRUE(e.twn_Pos->isPlayingForward());
  }
}

}  // namespace
