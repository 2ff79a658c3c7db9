/*
 * Checks a platform without a window, whose input and time come from calls instead of devices.
 * Scripted input is queued and takes effect at the next PollEvents, which also moves the clocks on
 * by one frame step. Table-driven cases run a script, poll, and compare the pointer state of each
 * frame; the other tests cover the back key, quitting, the clocks and settings that are turned
 * down.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Frame {
  std::function<void(HeadlessPlatform&)> script;  // queued before this frame's PollEvents
  // What the frame must report after its poll. Down and up are edges that last one frame, while
  // held is the state at the frame's end: a tap inside one frame gives down and up but not held.
  bool down, held, up;
  glm::vec2 position;
};

struct InputCase {
  const char* label;
  std::vector<Frame> frames;
};

}  // namespace

TEST(HeadlessPlatformTest, ScriptedPointerGivesTheEdgesOfEachFrame) {
  const glm::vec2 a(100, 200), b(300, 400), c(500, 600);
  const std::vector<InputCase> cases = {
      {"press, hold, drag, release",
       {{[&](auto& p) { p.PressPointer(a); }, true, true, false, a},
        {[](auto&) {}, false, true, false, a},
        {[&](auto& p) { p.MovePointer(b); }, false, true, false, b},
        {[](auto& p) { p.ReleasePointer(); }, false, false, true, b},
        {[](auto&) {}, false, false, false, b}}},
      {"a tap inside one frame gives both edges and ends released",
       {{[&](auto& p) {
           p.PressPointer(a);
           p.ReleasePointer();
         },
         true, false, true, a},
        {[](auto&) {}, false, false, false, a}}},
      {"calls apply in order: move, press elsewhere, move again",
       {{[&](auto& p) {
           p.MovePointer(a);
           p.PressPointer(b);
           p.MovePointer(c);
         },
         true, true, false, c}}},
      {"release then press in one frame while held",
       {{[&](auto& p) { p.PressPointer(a); }, true, true, false, a},
        {[&](auto& p) {
           p.ReleasePointer();
           p.PressPointer(b);
         },
         true, true, true, b}}},
      {"a second press while held is no new edge",
       {{[&](auto& p) { p.PressPointer(a); }, true, true, false, a},
        {[&](auto& p) { p.PressPointer(b); }, false, true, false, b}}},
      {"release with nothing held does nothing",
       {{[](auto& p) { p.ReleasePointer(); }, false, false, false, glm::vec2(0)}}},
  };
  for (const InputCase& test : cases) {
    SCOPED_TRACE(test.label);
    // A new platform for each case, so that a pointer still held at the end of one does not reach
    // the next.
    HeadlessPlatform platform({}, {});
    for (size_t i = 0; i < test.frames.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      const Frame& f = test.frames[i];
      f.script(platform);
      // Nothing changes until the next frame is polled.
      if (i == 0) {
        // Checked on the first frame only, where the pointer is known to start released. In later
        // frames it may rightly be held from the frame before.
        EXPECT_FALSE(platform.PointerHeld());
      }
      ASSERT_TRUE(platform.PollEvents());
      EXPECT_EQ(platform.PointerDown(), f.down);
      EXPECT_EQ(platform.PointerHeld(), f.held);
      EXPECT_EQ(platform.PointerUp(), f.up);
      EXPECT_EQ(platform.PointerPosition(), f.position);
    }
  }
}

TEST(HeadlessPlatformTest, BackKeyLastsOneFrameAndQuitStaysQuit) {
  HeadlessPlatform platform({}, {});
  platform.PressBack();
  // The key press is only queued so far; it shows after the next poll and is cleared by the one
  // after that.
  EXPECT_FALSE(platform.BackKeyDown());
  ASSERT_TRUE(platform.PollEvents());
  EXPECT_TRUE(platform.BackKeyDown());
  ASSERT_TRUE(platform.PollEvents());
  EXPECT_FALSE(platform.BackKeyDown());

  // Input queued with the quit still lands, so the last frame sees it.
  platform.PressPointer({1, 2});
  platform.RequestQuit();
  // False tells the caller to stop, yet the queued press has been applied. A later poll must not
  // return true again.
  EXPECT_FALSE(platform.PollEvents());
  EXPECT_TRUE(platform.PointerDown());
  EXPECT_FALSE(platform.PollEvents());
}

TEST(HeadlessPlatformTest, ClocksMoveBySimulatedSteps) {
  HeadlessPlatform platform({}, {});
  EXPECT_EQ(platform.LocalNow(), DateTime(2026, 6, 1, 10, 0, 0));
  EXPECT_EQ(platform.RealtimeSeconds(), 0.0);
  EXPECT_DOUBLE_EQ(platform.FrameDeltaSeconds(), 1.0 / 60.0);

  // An hour of frames lands on the hour exactly: no drift from summing steps.
  for (int i = 0; i < 60 * 60 * 60; ++i) platform.PollEvents();
  // 60 * 60 * 60 is 216000 frames, at 1/60 second each 3600 seconds. Adding up 1/60 that often
  // would gather rounding errors and could leave the local time a second short.
  EXPECT_DOUBLE_EQ(platform.RealtimeSeconds(), 3600.0);
  EXPECT_EQ(platform.LocalNow(), DateTime(2026, 6, 1, 11, 0, 0));

  // A set "now" moves on from where it was set, not from the start.
  platform.SetLocalNow(DateTime(2030, 12, 31, 23, 59, 59));
  platform.SetFrameStep(0.5);
  platform.PollEvents();
  platform.PollEvents();
  EXPECT_DOUBLE_EQ(platform.FrameDeltaSeconds(), 0.5);
  // The elapsed time is not reset by setting the local time, and the new step counts only from
  // here on: 3600 + 2 * 0.5 = 3601.
  EXPECT_DOUBLE_EQ(platform.RealtimeSeconds(), 3601.0);
  // The same two half steps make one second, which carries the set time over into the new year.
  EXPECT_EQ(platform.LocalNow(), DateTime(2031, 1, 1, 0, 0, 0));
}

TEST(HeadlessPlatformTest, RejectsSettingsThatCannotBe) {
  HeadlessPlatform platform({}, {});
  EXPECT_THROW(platform.SetFrameStep(0.0), std::invalid_argument);
  EXPECT_THROW(platform.SetFrameStep(-0.1), std::invalid_argument);
  // NaN compares false with every number, so a test for "zero or less" alone would let it through.
  EXPECT_THROW(platform.SetFrameStep(std::nan("")), std::invalid_argument);
  // One side of zero is enough to turn the size down, even when the other is valid.
  EXPECT_THROW(platform.SetScreenSize({0, 1920}), std::invalid_argument);
  // What was set before stays.
  EXPECT_DOUBLE_EQ(platform.FrameStep(), 1.0 / 60.0);
  EXPECT_EQ(platform.ScreenSize(), glm::ivec2(1080, 1920));
}
