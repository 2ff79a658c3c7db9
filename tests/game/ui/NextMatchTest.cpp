#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "support/LogCapture.h"
#include "support/MatchScene.h"

// With no end screen yet, an ended match is followed by the next one in a
// freshly loaded home scene, two seconds after the end screen would have shown.
namespace {

class NextMatch : public MatchScene {
 protected:
  // Steps until the match has ended; the game time it ended at, or -1.
  double UntilEnded(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / HeadlessPlatform::DefaultFrameStep); ++i) {
      if (gm()->isGameEnded) return Time::time();
      engine->Step();
    }
    return gm()->isGameEnded ? Time::time() : -1.0;
  }

  // Ends the running match (a time-out, or the user's death), then checks
  // the next match comes in the home scene when the end screen would have
  // shown plus two seconds, loaded once, in the same mode.
  void ExpectNextMatchAfterEnd(bool byDeath, double endScreenDelay) {
    Seconds(1.2);
    LogCapture log;
    PlayerController* first = player();
    GUIManager* firstGui = gui();
    const int mode = GameManager::Mode();
    if (byDeath) {
      for (int i = 0; i < 100 && first->Hp > 0; ++i) first->ReceiveDamage(bots().front(), 1);
    } else {
      gm()->StopGameByTimeOut();
    }
    const double endedAt = UntilEnded(5.0);
    ASSERT_GE(endedAt, 0.0);
    const double due = endedAt + endScreenDelay + 2.0;
    // As an end screen's opening would: the badges go with the match.
    EXPECT_FALSE(gui()->indicatorCanvas->activeSelf());

    // The ended match stays on screen until then.
    while (Time::time() < due - 0.1) {
      engine->Step();
      ASSERT_EQ(gui(), firstGui);
      ASSERT_FALSE(gui()->IsLoading());
    }
    int managers = 0;  // screen managers seen after the first, one per scene loaded
    GUIManager* seen = firstGui;
    for (int i = 0; i < kMaxBootFrames && !(player() && player() != first && gm()->isGameRunning); ++i) {
      engine->Step();
      if (gui() && gui() != seen) {
        seen = gui();
        ++managers;
      }
      if (Time::time() < due + 0.2) continue;
      ASSERT_TRUE(gui() != firstGui || gui()->IsLoading()) << "no load by " << Time::time() - endedAt << " s";
    }
    ASSERT_NE(player(), first);
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(engine->sceneManager().ActiveScene().name(), EnumName(GUIManager::HomeForm()));
    EXPECT_TRUE(gm()->isGameRunning);
    EXPECT_FALSE(gm()->isGameEnded);
    EXPECT_EQ(GameManager::Mode(), mode);
    // The opener still says what is missing.
    bool named = false;
    for (const std::string& e : log.Texts(LogLevel::Error)) named |= e.find("Popup/Popup_EndGame") != std::string::npos;
    EXPECT_TRUE(named);
  }
};

TEST_F(NextMatch, RarozaTimeOut) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 0));
  ExpectNextMatchAfterEnd(false, 0.8);
}

TEST_F(NextMatch, SurvivalDeath) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 1));
  ExpectNextMatchAfterEnd(true, 0.2);
}

}  // namespace
