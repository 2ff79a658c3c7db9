// The tutorial scene a new save starts in, its wall, gates and practice
// bots, and the joystick hint of the early matches.

#include "game/ui/Tutorial.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiTest.h"
#include "game/ai/Leader.h"
#include "game/characters/Indicator.h"
#include "game/ui/EndTut.h"
#include "game/ui/FormTutorial.h"
#include "support/MatchScene.h"

namespace {

class TutorialScene : public MatchScene {
 protected:
  // Boots a save before its tutorial: the start-up sends it to the tutorial scene.
  bool BootNewPlayer() {
    save.isTutCompleted = false;
    prefs->SetString(DataLoader::SaveKey, save.ToJson());
    FormGamePlay::autoStartMatch = false;
    if (!engine->sceneManager().LoadNow("FormMainMenu")) return false;
    for (int i = 0; i < kMaxBootFrames; ++i) {
      if (form() && form()->isOpened && gm() && gm()->isGameRunning) return true;
      engine->Step();
      if (betweenFrames) betweenFrames();
    }
    return false;
  }
  FormTutorial* form() const { return gui() ? dynamic_cast<FormTutorial*>(gui()->formCurrent.get()) : nullptr; }
  EndTut* Gate(const char* name) const {
    GameObject* go = UiTest::FindActive(name, [](GameObject& g) { return g.GetComponent<EndTut>() != nullptr; });
    return go ? go->GetComponent<EndTut>() : nullptr;
  }
  void Kill(CharacterBase& bot) {
    for (int i = 0; i < 10 && bot.Hp > 0; ++i) bot.ReceiveDamage(player(), 1);
  }
  int AnalyticsCount(const std::string& event) const {
    std::ifstream in(folder / "data" / "analytics.jsonl");
    std::string line;
    int n = 0;
    while (std::getline(in, line)) n += line.find("\"" + event + "\"") != std::string::npos;
    return n;
  }
};

// The wall opens on the frame the third practice bot falls, not before; a
// fallen bot stays until its delay has run, then goes.
TEST_F(TutorialScene, TheWallOpensOnTheThirdKill) {
  ASSERT_TRUE(BootNewPlayer());
  FormTutorial& f = *form();
  std::vector<CharacterBase*> targets = bots();
  ASSERT_EQ(targets.size(), 3u);
  for (CharacterBase* b : targets) EXPECT_TRUE(b->gameObject().activeSelf());
  EXPECT_FALSE(f.obj_Arrow_2->activeSelf());
  for (int k = 0; k < 2; ++k) {
    Kill(*targets[k]);
    Frames(2);
    EXPECT_TRUE(f.obj_Wall_0->activeSelf()) << "after kill " << k + 1;
    EXPECT_TRUE(f.obj_Text_1->activeSelf());
  }
  Kill(*targets[2]);
  engine->Step();
  EXPECT_FALSE(f.obj_Wall_0->activeSelf());
  EXPECT_FALSE(f.obj_Text_1->activeSelf());
  EXPECT_TRUE(f.obj_Text_2->activeSelf());
  EXPECT_TRUE(f.obj_Arrow_2->activeSelf());

  EXPECT_TRUE(targets[0]->gameObject().activeSelf()) << "lies there a moment";
  EXPECT_EQ(dynamic_cast<Leader*>(targets[0])->ani, Ani_State::Dead_Dead);
  Seconds(2.5);
  EXPECT_FALSE(targets[0]->gameObject().activeSelf());
}

// The first gate shows the next step and the bots' badges, and is gone once
// passed; the finish gate ends the tutorial once, however often it is touched,
// and the home scene starts the first match at once, one level bigger.
TEST_F(TutorialScene, TheGatesFinishTheTutorialOnceIntoABiggerFirstMatch) {
  ASSERT_TRUE(BootNewPlayer());
  Collider* user = player()->myCollider.get();
  ASSERT_NE(user, nullptr);
  EndTut* first = Gate("EndTut_0");
  EndTut* finish = Gate("EndTut_1");
  ASSERT_TRUE(first && finish);
  first->OnTriggerEnter(*user);
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_FALSE(first->obj_Disable->activeSelf());
  EXPECT_TRUE(first->obj_Enable->activeSelf());
  for (CharacterBase* b : bots()) EXPECT_TRUE(b->indicator->gameObject().activeSelf());

  GUIManager* tutorial = gui();
  finish->OnTriggerEnter(*user);
  finish->OnTriggerEnter(*user);
  const GameSave& s = *DataLoader::gameSave;
  EXPECT_TRUE(s.isTutCompleted);
  EXPECT_TRUE(gm()->isStartBigger);
  EXPECT_TRUE(gm()->isGameEnded);
  EXPECT_FALSE(player()->isCanMove);
  EXPECT_TRUE(tutorial->isChangeForm);
  EXPECT_EQ(AnalyticsCount("level_start"), 1);
  // The store holds it already: a crash now would not send the player back.
  EXPECT_NE(prefs->GetString(DataLoader::SaveKey, "").find("\"isTutCompleted\":true"), std::string::npos);

  for (int i = 0; i < kMaxBootFrames && !(gui() != tutorial && gm()->isGameRunning); ++i) engine->Step();
  ASSERT_NE(gui(), tutorial);
  EXPECT_EQ(engine->sceneManager().ActiveScene().name(), EnumName(GUIManager::HomeForm()));
  EXPECT_TRUE(gm()->isGameRunning) << "no play press";
  EXPECT_EQ(player()->level, 1);
  EXPECT_FALSE(gui()->tutorial->activeSelf()) << "no joystick hint on this path";
}

// The joystick hint goes at the first touch for a player whose Raroza VI
// best is sixth place (index 5) or better; at index 6 it stays until the third.
TEST_F(TutorialScene, TheHintGoesAtTheFirstTouchOnlyForAPlayerWhoKnows) {
  struct Case {
    int bestTop;
    int touchesItLasts;
  };
  for (const Case& c : {Case{5, 1}, Case{6, 3}}) {
    SCOPED_TRACE(c.bestTop);
    TearDown();
    SetUp();
    save.gameMode[0].top = c.bestTop;
    ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, false, 0));
    Seconds(1.2);
    ASSERT_TRUE(UiTest::Press("BtnStart"));
    GameObject* hint = gui()->tutorial.get();
    ASSERT_TRUE(hint->activeSelf());
    const glm::vec2 at = glm::vec2(platform->ScreenSize()) * glm::vec2(0.5f, 0.3f);
    for (int touch = 1; touch <= 3; ++touch) {
      platform->PressPointer(at);
      Frames(3);
      platform->ReleasePointer();
      Frames(3);
      EXPECT_EQ(hint->activeSelf(), touch < c.touchesItLasts) << "after touch " << touch;
    }
  }
  GameSave knows;
  knows.gameMode = {GameMode_Save::Default(0), GameMode_Save::Default(1)};
  EXPECT_FALSE(Tutorial::Knows(knows));
  knows.gameMode[1].bestCore = 5;
  EXPECT_TRUE(Tutorial::Knows(knows));
}

}  // namespace
