// The arena population tick on the real arenas: the Survival head count and
// its victory, and the Raroza VI leader's crown.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "game/ai/Leader.h"
#include "game/match/OnlineManager.h"
#include "support/MatchScene.h"

namespace {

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

// Map 1 holds 30 opponents, 11 characters at a time.
TEST_F(Population, SurvivalCountsAtTheStart) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 1));
  Label& alive = AliveLabel();
  ASSERT_EQ(gm()->listMap[MapOf(FormUI::FormGamePlay_1)].amountAI, 30);
  EXPECT_EQ(bots().size(), 10u);
  EXPECT_EQ(gm()->amountAIWait, 19);
  Frames(3);
  EXPECT_EQ(gm()->amountAIAlive, 10);
  EXPECT_EQ(gui()->amountAILeft, 29);
  EXPECT_EQ(alive.text, "Alive: 30");
}

// Every opponent killed as soon as it stands: 19 come back, 29 deaths in
// all, and the last one's death wins the match while it still lies there.
TEST_F(Population, SurvivalWonWhenTheLastOpponentFalls) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 1));
  Label& alive = AliveLabel();
  player()->Hp = player()->HpMax = 10000;

  std::vector<std::string> aliveTexts;
  bool lastStillLying = false;
  for (int frame = 0; frame < 60 * 40 && !gm()->isGameEnded; ++frame) {
    for (CharacterBase* bot : bots())
      if (bot->gameObject().activeSelf() && bot->Hp > 0) bot->ReceiveDamage(player(), bot->Hp);
    Frames(1);
    if (aliveTexts.empty() || aliveTexts.back() != alive.text) aliveTexts.push_back(alive.text);
    if (gm()->isGameEnded) {
      for (CharacterBase* bot : bots()) lastStillLying = lastStillLying || bot->gameObject().activeSelf();
    }
  }
  ASSERT_TRUE(gm()->isGameEnded) << "no victory after 40 s";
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
  EXPECT_EQ(comebacks, 19);  // with the 10 at the start: 29 opponents defeated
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
  const Quaternion before = leader.tran_AllWeaponRotate->localRotation();
  Frames(5);
  const Quaternion after = leader.tran_AllWeaponRotate->localRotation();
  EXPECT_GT(std::abs(before.y - after.y) + std::abs(before.w - after.w), 1e-3f) << "the ring should turn";

  leader.ReceiveDamage(player(), leader.Hp);
  Frames(3);
  EXPECT_TRUE(CrownsShown().empty()) << "the leader lies dead";
}

}  // namespace
