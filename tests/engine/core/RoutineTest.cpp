/*
 * Runs coroutines on components in a headless engine and checks, frame by frame, when they resume
 * and when they end. Starting a routine runs its body up to the first wait, and the Frames calls
 * carry it on from there. Host's routines write to a log or a counter at each stage, which makes
 * the timing visible, while the engine's routine count shows whether anything was left behind.
 * Cases that depend on time set the frame step first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HeadlessEngine.h"

namespace {

class Host : public Component {
 public:
  std::vector<std::string> log;

  Routine Waits(double gameSeconds, double realSeconds) {
    log.push_back("begin");
    co_await WaitForSeconds(gameSeconds);
    log.push_back("game");
    co_await WaitForSecondsRealtime(realSeconds);
    log.push_back("real");
  }
  Routine Realtime(double seconds) {
    co_await WaitForSecondsRealtime(seconds);
    log.push_back("realtime");
  }
  Routine GameTime(double seconds) {
    co_await WaitForSeconds(seconds);
    log.push_back("gametime");
  }
  Routine Child() {
    log.push_back("child start");
    co_await NextFrame();
    log.push_back("child end");
  }
  // Awaits the child directly instead of starting it. The child's end resumes this body within the
  // same frame, so both lines appear after one frame.
  Routine Parent() {
    co_await Child();
    log.push_back("parent after child");
    co_await WaitUntil([this] { return flag; });
    log.push_back("flag");
  }
  Routine NoWait() {
    log.push_back("done");
    // Without a co_ keyword the function would not be a coroutine at all.
    co_return;
  }
  Routine Forever() {
    for (;;) {
      // Counted before the wait, so the start itself adds one: a start and three frames give 4.
      ++ticks;
      co_await NextFrame();
    }
  }
  bool flag = false;
  int ticks = 0;
};

using Routines = HeadlessEngine;
using Strings = std::vector<std::string>;

TEST_F(Routines, GameTimeWaitStandsStillAtTimeScaleZeroWhileRealtimeRunsOn) {
  platform->SetFrameStep(0.1);
  Host& h = GameObject::Create("h").AddComponent<Host>();
  h.StartCoroutine(h.GameTime(0.5));
  h.StartCoroutine(h.Realtime(0.5));
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_EQ(h.log, (Strings{"realtime"}));
  Time::SetTimeScale(1);
  // Four frames make 0.4 s of game time, short of 0.5, and two more make 0.6. Stopping on neither
  // side at exactly 0.5 keeps rounding of the summed steps out of the result.
  Frames(4);
  EXPECT_EQ(h.log, (Strings{"realtime"}));
  Frames(2);
  EXPECT_EQ(h.log, (Strings{"realtime", "gametime"}));
}

TEST_F(Routines, BodyRunsToItsFirstWaitAtStartAndWaitsNeverEndTheSameFrame) {
  platform->SetFrameStep(0.1);
  Host& h = GameObject::Create("h").AddComponent<Host>();
  // Even a wait of zero seconds lasts until the next frame, so the two waits take two frames.
  h.StartCoroutine(h.Waits(0, 0));
  EXPECT_EQ(h.log, (Strings{"begin"}));
  Frames(1);
  EXPECT_EQ(h.log, (Strings{"begin", "game"}));
  Frames(1);
  EXPECT_EQ(h.log, (Strings{"begin", "game", "real"}));
}

TEST_F(Routines, ABodyWithoutAWaitEndsInsideStartAndLeavesNoHandle) {
  Host& h = GameObject::Create("h").AddComponent<Host>();
  // Started outside any routine, so its frame is freed before Start returns.
  EXPECT_FALSE(h.StartCoroutine(h.NoWait()));
  EXPECT_EQ(h.log, (Strings{"done"}));
  EXPECT_EQ(engine->routines().Count(), 0u);
}

TEST_F(Routines, NestedRoutineAndWaitUntil) {
  Host& h = GameObject::Create("h").AddComponent<Host>();
  h.StartCoroutine(h.Parent());
  EXPECT_EQ(h.log, (Strings{"child start"}));
  Frames(1);
  EXPECT_EQ(h.log, (Strings{"child start", "child end", "parent after child"}));
  Frames(3);
  EXPECT_EQ(h.log.size(), 3u);
  h.flag = true;
  Frames(1);
  EXPECT_EQ(h.log.back(), "flag");
  EXPECT_EQ(engine->routines().Count(), 0u);
}

TEST_F(Routines, StoppedByHandleByDeactivationAndByDestroy) {
  GameObject& go = GameObject::Create("h");
  Host& h = go.AddComponent<Host>();
  RoutineHandle a = h.StartCoroutine(h.Forever());
  Frames(3);
  EXPECT_EQ(h.ticks, 4);
  h.StopCoroutine(a);
  Frames(3);
  EXPECT_EQ(h.ticks, 4);

  // The start brings ticks to 5. Switching the object back on doesn't revive the routine, so it
  // stays at 5.
  h.StartCoroutine(h.Forever());
  go.SetActive(false);  // deactivation stops routines for good
  go.SetActive(true);
  Frames(3);
  EXPECT_EQ(h.ticks, 5);

  h.SetEnabled(false);  // disabling the component does not
  // A disabled component can still start a routine as long as its object is active: 5, plus 1 at
  // the start, plus 2 frames gives 8.
  RoutineHandle c = h.StartCoroutine(h.Forever());
  Frames(2);
  EXPECT_EQ(h.ticks, 8);
  EXPECT_TRUE(engine->routines().IsRunning(c));
  Destroy(&go);
  Frames(2);
  EXPECT_FALSE(engine->routines().IsRunning(c));
  EXPECT_EQ(engine->routines().Count(), 0u);
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
  GameObject& go = GameObject::Create("h");
  Host& h = go.AddComponent<Host>();
  go.SetActive(false);
  // Calling Forever only creates the routine; its body waits for the start. A refused start
  // therefore leaves ticks at 0.
  EXPECT_FALSE(h.StartCoroutine(h.Forever()));
  EXPECT_EQ(h.ticks, 0);
}

TEST_F(Routines, ScheduledTaskRunsOnGameTimeAndIsDroppedDuringASceneLoad) {
  platform->SetFrameStep(0.1);
  SceneManager::RegisterScene("Next", [](Scene&) {});
  GameObject& keep = GameObject::Create("keep");
  // The host must survive the scene switch, or the task could be lost with it and the drop would
  // prove nothing.
  SceneManager::DontDestroyOnLoad(keep);
  Host& h = keep.AddComponent<Host>();
  int ran = 0;
  Timer::Schedule(h, 0.3f, [&] { ++ran; });
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_EQ(ran, 0);
  Time::SetTimeScale(1);
  Frames(3);
  EXPECT_EQ(ran, 1);

  Timer::Schedule(h, 0.1f, [&] { ++ran; });
  SceneManager::LoadSceneAsync("Next");
  Frames(1);  // due while the load is pending: dropped
  Frames(5);
  EXPECT_EQ(ran, 1);

  bool loading = true;
  Timer::SetLoadingCheck([&] { return loading; });
  Timer::Schedule(h, 0.1f, [&] { ++ran; });
  Frames(3);
  EXPECT_EQ(ran, 1);
  // The task that came due while loading was true is gone, not postponed: only the one scheduled
  // next runs, taking ran from 1 to 2.
  loading = false;
  Timer::Schedule(h, 0.1f, [&] { ++ran; });
  Frames(3);
  EXPECT_EQ(ran, 2);
}

TEST_F(Routines, ARoutineMayDestroyItsOwnObject) {
  struct SelfDestruct : Component {
    Routine Go() {
      co_await NextFrame();
      // The object lasts until the end of the frame, so the body can go on to its next wait, from
      // which it must not be resumed.
      Destroy(&gameObject());
      co_await NextFrame();
      ADD_FAILURE() << "resumed after its object was destroyed";
    }
  };
  GameObject& go = GameObject::Create("s");
  auto& s = go.AddComponent<SelfDestruct>();
  s.StartCoroutine(s.Go());
  Ref<GameObject> ref = go;
  Frames(4);
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine->routines().Count(), 0u);
}

}  // namespace

namespace {

TEST_F(Routines, AFailingOrSelfStoppingRoutineEndsAloneAndIsLogged) {
  struct Host2 : Component {
    RoutineHandle self;
    int after = 0;
    Routine Throws() {
      co_await NextFrame();
      throw std::runtime_error("broken routine");
    }
    Routine StopsItself() {
      co_await NextFrame();
      StopCoroutine(self);
      co_await NextFrame();
      ++after;
    }
    Routine Counts(int* n) {
      for (;;) {
        ++*n;
        co_await NextFrame();
      }
    }
  };
  std::vector<std::string> errors;
  auto old = Log::SetSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  Host2& h = GameObject::Create("h2").AddComponent<Host2>();
  int n = 0;
  h.StartCoroutine(h.Throws());
  // The handle is stored before StopsItself needs it, because that body waits a frame before it
  // reads self.
  h.self = h.StartCoroutine(h.StopsItself());
  h.StartCoroutine(h.Counts(&n));
  Frames(4);
  // Put back before the checks, since the temporary sink writes into a local vector.
  Log::SetSink(old);
  EXPECT_EQ(h.after, 0);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(errors, std::vector<std::string>{"Routine on h2 failed: broken routine"});
  // Only Counts is left: it ran once at the start and once in each of four frames, undisturbed by
  // the two that ended.
  EXPECT_EQ(engine->routines().Count(), 1u);
}

}  // namespace
