#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/TweenAlpha.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/UiTest.h"
#include "game/characters/Indicator.h"
#include "game/ui/PopupBase.h"
#include "support/MatchScene.h"

// A match as a player meets it, across the pieces: play, death, the end, and
// the next match in a freshly loaded home scene. The character is steered
// only through the pointer.
namespace {

class MatchFlow : public MatchScene {
 protected:
  // Drags from the middle of the screen toward screen-left for `seconds`;
  // returns how far the user's character went.
  float Drag(double seconds) {
    PlayerController* pc = player();
    const Vector3 start = pc->transform().position();
    const glm::vec2 centre = glm::vec2(platform->ScreenSize()) * 0.5f;
    platform->PressPointer(centre);
    Frames(2);
    platform->MovePointer(centre + glm::vec2(-150.0f, 0.0f));
    Seconds(seconds);
    platform->ReleasePointer();
    Frames(2);
    return glm::distance(pc->transform().position(), start);
  }

  // Hits the user until it falls, as a bot's throws would.
  static void KillUser(PlayerController& pc, CharacterBase& by) {
    for (int i = 0; i < 100 && pc.Hp > 0; ++i) pc.ReceiveDamage(&by, 1);
  }

  static Color BodyColour(const CharacterBase& c) { return c.mesh3D->material()->color(); }

  // Steps until the home scene has been loaded afresh and its form is up.
  bool NextHomeScene(PlayerController* old, bool running) {
    for (int i = 0; i < kMaxBootFrames; ++i) {
      engine->Step();
      GUIManager* g = gui();
      if (g && g->playerInstance && g->playerInstance.get() != old && g->formCurrent && g->formCurrent->isOpened &&
          (!running || gm()->isGameRunning)) {
        return true;
      }
    }
    return false;
  }
};

// Raroza VI: the user is always reborn, at a start node, with everything the
// death took away given back.
TEST_F(MatchFlow, RarozaDeathRebornsTheUserWholeAndRunningAgain) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 0));
  PlayerController* pc = player();
  ASSERT_TRUE(pc && pc->myCollider && pc->mesh3D && pc->indicator && pc->indicator->twn_Alpha);
  Seconds(1.2);  // the form's input block
  ASSERT_GT(Drag(0.3), 0.3f);
  const Color alive = BodyColour(*pc);
  CharacterBase* killer = bots().front();

  KillUser(*pc, *killer);
  Frames(2);
  EXPECT_EQ(pc->idCharKillBy, killer->idChar);
  EXPECT_FALSE(pc->isCanMove);
  EXPECT_FALSE(pc->myCollider->enabled());
  EXPECT_NE(BodyColour(*pc), alive);
  EXPECT_FALSE(pc->indicator->twn_Alpha->isPlayingForward());
  EXPECT_LT(Drag(0.3), 1e-4f) << "the dead ran";

  Seconds(2.0);  // the death delay with the clock far from its end
  EXPECT_GT(pc->Hp, 0);
  EXPECT_EQ(pc->Hp, pc->HpMax);
  EXPECT_TRUE(pc->isCanMove);
  EXPECT_TRUE(pc->myCollider->enabled());
  EXPECT_EQ(BodyColour(*pc), alive);
  EXPECT_EQ(pc->isRebornCount, 1);
  bool atNode = false;
  for (const Ref<Transform>& node : AllNodes::Instance->nodes_StartGame) {
    if (node && glm::distance(node->position(), pc->transform().position()) < 1e-3f) atNode = true;
  }
  EXPECT_TRUE(atNode);
  Seconds(0.4);  // the badge comes back a moment after the body
  EXPECT_TRUE(pc->indicator->twn_Alpha->isPlayingForward());
  EXPECT_EQ(pc->indicator->data.get(), pc);
  EXPECT_TRUE(gm()->isGameRunning);
  EXPECT_FALSE(gm()->isGameEnded);
  EXPECT_GT(Drag(0.3), 0.3f);
}

// Survival: the death offers a revive after the death delay, while the bots
// fight on; declining it ends the match.
TEST_F(MatchFlow, SurvivalDeathOffersAReviveAndDecliningEndsTheMatch) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 1));
  PlayerController* pc = player();
  ASSERT_NE(pc, nullptr);
  CharacterBase* killer = bots().back();
  KillUser(*pc, *killer);
  // The bots fight on while the user lies dead, so the head count can only fall.
  const int leftAtDeath = gm()->amountAIWait + gm()->amountAIAlive;
  Seconds(1.4);
  EXPECT_FALSE(gui()->popup_Revive) << "offered before the death delay";
  Seconds(0.3);
  ASSERT_TRUE(gui()->popup_Revive && gui()->popup_Revive->isOpened);
  EXPECT_FALSE(gm()->isGameEnded);
  ASSERT_TRUE(UiTest::Press("BtnClose"));
  EXPECT_TRUE(gm()->isGameEnded);
  EXPECT_FALSE(gm()->isGameRunning);
  EXPECT_FALSE(GUIManager::isPause);
  EXPECT_EQ(pc->idCharKillBy, killer->idChar);
  EXPECT_LE(pc->Hp, 0);
  EXPECT_LE(pc->topPlayerSurrvival, leftAtDeath);
  EXPECT_GE(pc->topPlayerSurrvival, gm()->amountAIWait + gm()->amountAIAlive);
}

// A match ends on its end screen; its continue button, pressed by the
// pointer, loads the home scene afresh, which pays the match's gold and
// waits for the next play press.
TEST_F(MatchFlow, TheEndScreensContinueLeadsHomeWhichPaysTheGold) {
  save.gold = 100;
  // At the last rank: no rank-up popup over the home screen.
  save.rank = static_cast<int>(GameContent::Catalogue().amountExp_NextRank.size()) - 1;
  // Asked for a rating before: no rating prompt on the way out.
  save.starRate = 0;
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 1));
  Seconds(1.2);
  player()->point_gold = 37;  // what the match earned
  gm()->isStartBigger = true;
  gm()->StopGameByTimeOut();
  Seconds(1.0);
  PlayerController* first = player();
  EXPECT_TRUE(gm()->isGameEnded);
  EXPECT_FALSE(gm()->isGameRunning);
  EXPECT_LT(Drag(0.3), 1e-4f) << "ran after the end";
  EXPECT_EQ(DataLoader::gameSave->goldIcrease, 37);
  EXPECT_EQ(DataLoader::gameSave->gold, 100) << "paid before the home screen";
  // Nothing moves on by itself: the end screen is the only way out.
  Seconds(6.0);
  ASSERT_EQ(player(), first);

  // Next time the home screen waits for the play press; a pause left on
  // does not follow the user home.
  FormGamePlay::autoStartMatch = false;
  GUIManager::isPause = true;
  ASSERT_TRUE(UiTest::Press("text_TouchToContinue_LastMan"));
  GUIManager::isPause = false;
  ASSERT_TRUE(NextHomeScene(first, false));
  EXPECT_EQ(GUIManager::formLast, FormUI::FormGamePlay_1);
  EXPECT_FALSE(GUIManager::isPause);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(DataLoader::gameSave->gold, 137);
  EXPECT_EQ(DataLoader::gameSave->goldIcrease, 0);
  EXPECT_FALSE(gm()->isStartBigger);
  EXPECT_FALSE(gm()->isGameEnded);
  EXPECT_FALSE(gm()->isGameRunning);
  EXPECT_TRUE(gui()->formGamePlay->isMainMenu);
  ASSERT_GT(gui()->listAllChar.size(), 1u);
  for (CharacterBase* bot : bots()) EXPECT_GT(bot->Hp, 0) << bot->idChar;

  gui()->formGamePlay->BtnStart();
  EXPECT_TRUE(gm()->isGameRunning);
  Seconds(1.2);
  EXPECT_GT(Drag(0.3), 0.3f);
  // The second match ends as the first did, its revive offer declined.
  KillUser(*player(), *bots().front());
  Seconds(1.7);
  ASSERT_TRUE(UiTest::Press("BtnClose"));
  EXPECT_TRUE(gm()->isGameEnded);
  EXPECT_EQ(DataLoader::gameSave->gold, 137);
}

}  // namespace
