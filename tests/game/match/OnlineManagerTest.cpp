// The arena population tick on the real arenas: the Survival head count and
// its victory, and the Raroza VI leader's crown.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "game/ai/Leader.h"
#include "game/match/OnlineManager.h"
#include "support/MatchScene.h"

namespace {

// Counts how often its object is switched on.
class EnableCounter : public Component {
 public:
  int enables = 0;
  void OnEnable() override { ++enables; }
};

class Population : public MatchScene {
 protected:
  Label& AliveLabel() {
    FormGamePlay& form = *gui()->formGamePlay;
    if (!form.txt_alive) form.txt_alive = &GameObject::Create("txt_alive").AddComponent<Label>();
    return *form.txt_alive;
  }

  std::vector<CharacterBase*> CrownsShown() const {
    std::vector<CharacterBase*> out;
    for (const Ref<CharacterBase>& c : gui()->listAllChar)
      if (c && c->obj_Crown && c->obj_Crown->activeSelf()) out.push_back(c.get());
    return out;
  }
};

// The counts follow the map's record (30 and 11 give 10 bots, 19 waiting and
// "Alive: 30"): maxAI - 1 bots stand, the rest wait, and the display counts
// everyone, the user included.
TEST_F(Population, SurvivalCountsAtTheStart) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, false, 1));
  Label& alive = AliveLabel();
  const Data_Map& map = gm()->listMap[MapOf(FormUI::FormGamePlay_1)];
  ASSERT_GT(map.amountAI, map.maxAI) << "the map should hold more opponents than the field";
  EXPECT_EQ(alive.text, "Alive: " + std::to_string(map.amountAI)) << "the home screen shows the count play starts with";
  gui()->formGamePlay->BtnStart();
  EXPECT_EQ(static_cast<int>(bots().size()), map.maxAI - 1);
  EXPECT_EQ(gm()->amountAIWait, map.amountAI - map.maxAI);
  Frames(3);
  EXPECT_EQ(gm()->amountAIAlive, map.maxAI - 1);
  EXPECT_EQ(gui()->amountAILeft, map.amountAI - 1);
  EXPECT_EQ(alive.text, "Alive: " + std::to_string(map.amountAI));
}

// Every opponent killed as soon as it stands: all who wait come back, and
// the last one's death wins the match while it still lies there.
TEST_F(Population, SurvivalWonWhenTheLastOpponentFalls) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 1));
  Label& alive = AliveLabel();
  player()->Hp = player()->HpMax = 10000;
  const Data_Map& map = gm()->listMap[MapOf(FormUI::FormGamePlay_1)];
  const int waiting = map.amountAI - map.maxAI;
  // Each wave of deaths takes a death delay of 2 s.
  const int frameCap = 60 * 3 * (waiting / std::max(map.maxAI - 1, 1) + 3);

  std::vector<std::string> aliveTexts;
  bool lastStillLying = false;
  for (int frame = 0; frame < frameCap && !gm()->isGameEnded; ++frame) {
    for (CharacterBase* bot : bots())
      if (bot->gameObject().activeSelf() && bot->Hp > 0) bot->ReceiveDamage(player(), bot->Hp);
    Frames(1);
    if (aliveTexts.empty() || aliveTexts.back() != alive.text) aliveTexts.push_back(alive.text);
    if (gm()->isGameEnded) {
      for (CharacterBase* bot : bots()) lastStillLying = lastStillLying || bot->gameObject().activeSelf();
    }
  }
  ASSERT_TRUE(gm()->isGameEnded) << "no victory after " << frameCap / 60 << " s";
  EXPECT_GT(player()->Hp, 0);
  EXPECT_TRUE(lastStillLying) << "the match should end during the last death delay";
  EXPECT_EQ(gui()->amountAILeft, 0);
  EXPECT_EQ(aliveTexts.back(), "Alive: 1");

  Seconds(2.5);
  int comebacks = 0;
  for (CharacterBase* bot : bots()) {
    comebacks += bot->isRebornCount;
    EXPECT_LE(bot->Hp, 0) << bot->gameObject().name;
    EXPECT_FALSE(bot->gameObject().activeSelf()) << bot->gameObject().name << " should have left the field";
  }
  EXPECT_EQ(comebacks, waiting);  // with the maxAI - 1 at the start: amountAI - 1 opponents defeated
}

// The crown sits on the first of the standings only while it has kill
// points and lives, and its ring turns.
TEST_F(Population, CrownFollowsALivingLeaderWithPoints) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_0, true, 0));
  for (CharacterBase* c : bots()) c->point_gold = 0;
  player()->point_gold = 0;
  Seconds(0.6);
  EXPECT_TRUE(CrownsShown().empty()) << "nobody has points";

  CharacterBase& leader = *gui()->listAllChar[3];
  leader.point_gold = 50;
  Seconds(0.6);
  OnlineManager* population = nullptr;
  for (GameObject* go : engine->sceneManager().ActiveScene().GetRootGameObjects())
    if (auto* m = go->GetComponent<OnlineManager>()) population = m;
  ASSERT_NE(population, nullptr);
  EXPECT_EQ(population->idCharTop1, 3);
  ASSERT_EQ(CrownsShown(), std::vector<CharacterBase*>{&leader});
  ASSERT_TRUE(leader.tran_AllWeaponRotate);
  auto& counter = leader.obj_Crown->AddComponent<EnableCounter>();
  const Quaternion before = leader.tran_AllWeaponRotate->localRotation();
  Frames(5);
  const Quaternion after = leader.tran_AllWeaponRotate->localRotation();
  EXPECT_GT(std::abs(before.y - after.y) + std::abs(before.w - after.w), 1e-3f) << "the ring should turn";
  EXPECT_EQ(counter.enables, 1) << "a kept crown is not switched off and on every tick";

  leader.ReceiveDamage(player(), leader.Hp);
  Frames(3);
  EXPECT_TRUE(CrownsShown().empty()) << "the leader lies dead";
}

}  // namespace
