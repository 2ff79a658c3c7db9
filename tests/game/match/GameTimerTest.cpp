/*
 * Checks the match clock: first its text formatting alone, then its countdown inside a booted
 * match scene. The fixture swaps in a fake audio output that logs calls to a list it shares with
 * the test, so ticks can be counted as well as labels read. Tests boot the scene, set `timeCount`
 * by hand to skip the long wait, step frames, and then compare labels, ticks and match flags.
 */
#include "game/match/GameTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/FakeAudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "support/MatchScene.h"

TEST(GameTimerClockText, MinutesAndTruncatedSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  // 754.9 is 12 whole minutes (720) plus 34.9 seconds, cut rather than rounded to 34. Negative
  // time reads as zero.
  const Case cases[] = {
      {90.0f, "01:30"}, {59.5f, "00:59"},  {60.0f, "01:00"},       {0.4f, "00:00"}, {0.0f, "00:00"},
      {-3.0f, "00:00"}, {754.9f, "12:34"}, {0.99999994f, "00:01"},  // float drift in a countdown is not a second gone
  };
  for (const Case& c : cases) EXPECT_EQ(GameTimer::ClockText(c.seconds), c.text) << c.seconds;
}

namespace {

// The clock in a real arena, heard through a stand-in sound device.
class GameTimerMatch : public MatchScene {
 protected:
  void SetUp() override {
    MatchScene::SetUp();
    save.isSound = true;
    // The audio system takes ownership of the fake output, so the log is held by shared pointer to
    // stay readable from the test.
    calls = std::make_shared<std::vector<AudioOutputCall>>();
    AudioSystem::Current().SetOutput(std::make_unique<FakeAudioOutput>(calls));
  }

  // Dereferences the scene's form without a check, so call it only after BootInto has succeeded.
  GameTimer& clock() const { return *gui()->formGamePlay->gt; }
  Label& text() const { return *clock().txt_time; }
  Label& lastSeconds() const { return *clock().txt_TimeEnd; }

  int Ticks() const {
    int n = 0;
    // Each matching call adds 1, so the count is cumulative since SetUp.
    for (const AudioOutputCall& call : *calls) n += call.what == "start" && call.clip == "count";
    return n;
  }

  std::shared_ptr<std::vector<AudioOutputCall>> calls;
};

}  // namespace

TEST_F(GameTimerMatch, RarozaCountsDownTicksTheLastSecondsAndTimesOut) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, false, 0));
  ASSERT_TRUE(clock().txt_time && clock().txt_TimeEnd);
  EXPECT_EQ(text().text, GameTimer::ClockText(gm()->time)) << "the whole match length shows before play";
  gm()->time = 90.0f;
  gui()->formGamePlay->BtnStart();
  EXPECT_FLOAT_EQ(clock().timeCount, 90.0f);
  Frames(1);
  EXPECT_EQ(text().text, "01:29") << "the first frame is gone, its seconds truncated";

  clock().timeCount = 7.0f;
  std::vector<std::string> shown;  // each new last-seconds text, in order
  std::vector<int> ticksAtChange;
  int frames = 0;
  // The 600-frame cap, 10 seconds at 60 frames per second, makes a clock that never ends fail
  // instead of hang.
  while (gm()->isGameRunning && frames < 600) {
    Frames(1);
    ++frames;
    if (clock().timeCount > 5.9f) {
      EXPECT_FALSE(lastSeconds().gameObject().activeSelf()) << clock().timeCount;
    }
    // The frame that reaches zero is left out. The empty test must come first, since back() on an
    // empty vector is undefined.
    if (clock().timeCount > 0 && lastSeconds().gameObject().activeSelf() &&
        (shown.empty() || shown.back() != lastSeconds().text)) {
      shown.push_back(lastSeconds().text);
      ticksAtChange.push_back(Ticks());
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  EXPECT_EQ(ticksAtChange, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "one tick per shown second";
  // 7 seconds is 420 frames; the tolerance allows about 3 either way.
  EXPECT_NEAR(frames / 60.0, 7.0, 0.05);

  // Zero: the clock reads T-UP!, the big number goes, the match is over.
  EXPECT_EQ(text().text, "T-UP!");
  EXPECT_FALSE(lastSeconds().gameObject().activeSelf());
  EXPECT_TRUE(gm()->isGameEnded);
  EXPECT_FALSE(player()->isCanMove);
  EXPECT_EQ(Ticks(), 6);
  // The end follows after the time-out's delay, not at once.
  Seconds(0.7);
  EXPECT_FALSE(gui()->IsLoading());
  EXPECT_EQ(text().text, "T-UP!");
  EXPECT_EQ(Ticks(), 6);
}

TEST_F(GameTimerMatch, SilentWhenSoundIsOff) {
  save.isSound = false;
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 0));
  // Starts inside the ticking range, so silence can only come from the sound setting.
  clock().timeCount = 2.5f;
  Seconds(3.0);
  EXPECT_EQ(text().text, "T-UP!");
  EXPECT_EQ(Ticks(), 0);
}

// Survival's clock never runs and never ends the match, even at 0.
TEST_F(GameTimerMatch, SurvivalNeverTimesOut) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 1));
  // 3 lies where a timed match shows its last seconds, 0 where it would end.
  for (float start : {3.0f, 0.0f}) {
    clock().timeCount = start;
    Seconds(1.0);
    EXPECT_FLOAT_EQ(clock().timeCount, start);
    EXPECT_TRUE(gm()->isGameRunning);
    EXPECT_FALSE(gm()->isGameEnded);
    EXPECT_NE(text().text, "T-UP!");
    EXPECT_FALSE(lastSeconds().gameObject().activeSelf());
  }
  EXPECT_EQ(Ticks(), 0);
}

// The clock stands before play and while the tutorial is not completed.
TEST_F(GameTimerMatch, StandsBeforePlayAndBeforeTheTutorialIsDone) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, false, 0));
  ASSERT_FALSE(gm()->isGameRunning);
  // Less than the 4 seconds stepped next, so a running clock would reach zero and be noticed.
  clock().timeCount = 3.0f;
  Seconds(4.0);
  EXPECT_FLOAT_EQ(clock().timeCount, 3.0f) << "home screen";
  EXPECT_FALSE(gm()->isGameEnded);

  // Set directly, which leaves the tutorial flag to hold the clock.
  gm()->isGameRunning = true;
  DataLoader::gameSave->isTutCompleted = false;
  Seconds(4.0);
  EXPECT_FLOAT_EQ(clock().timeCount, 3.0f) << "tutorial not completed";
  EXPECT_FALSE(gm()->isGameEnded);
  EXPECT_EQ(Ticks(), 0);
}
