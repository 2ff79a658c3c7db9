#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "engine/core/Time.h"
#include "game/match/MatchStateHash.h"
#include "support/MatchScene.h"

// A seeded match replays exactly: the same seed, on a fresh engine, with the
// autopilot at the pointer, goes through the same states to the same end.
namespace {

class Determinism : public MatchScene {
 protected:
  struct Run {
    std::vector<uint64_t> hashes;  // every few seconds of play, and at the end
    std::vector<std::string> states;
    bool ended = false;
  };

  static constexpr double kCheckpointSeconds = 5.0;
  static constexpr double kCapSeconds = 120.0;

  // A Survival match on a fresh engine, seeded with `seed`, played by the
  // autopilot to its end or for `seconds`.
  Run Play(uint64_t seed, double seconds = kCapSeconds) {
    if (played_) {
      // Nothing carried over from the last run but what a new program would have.
      TearDown();
      SetUp();
    }
    played_ = true;
    Random::InitState(seed);
    Run run;
    if (!BootInto(FormUI::FormGamePlay_1, true, 1)) return run;
    // However the bots are tuned, the user lives on to the victory or the
    // cap, so the runs are compared over many throws, deaths and rebirths.
    player()->isInvincible = true;
    Autopilot pilot(*platform, seed);
    const double start = Time::time();
    double next = start + kCheckpointSeconds;
    auto take = [&] {
      run.hashes.push_back(MatchStateHash::Compute(*gui(), *gm()));
      run.states.push_back(MatchStateHash::Describe(*gui(), *gm()));
    };
    while (Time::time() - start < seconds && !gm()->isGameEnded) {
      engine->Step();
      if (betweenFrames) betweenFrames();
      pilot.Step();
      if (Time::time() >= next) {
        take();
        next += kCheckpointSeconds;
      }
    }
    run.ended = gm()->isGameEnded;
    take();
    return run;
  }

 private:
  bool played_ = false;
};

TEST_F(Determinism, TheSameSeedGivesTheSameMatchAndAnotherSeedAnother) {
  const Run first = Play(21);
  ASSERT_GE(first.hashes.size(), 3u) << "too short a match to compare";
  const Run again = Play(21);
  EXPECT_EQ(again.ended, first.ended);
  ASSERT_EQ(again.hashes.size(), first.hashes.size());
  for (size_t i = 0; i < first.hashes.size(); ++i) {
    ASSERT_EQ(again.hashes[i], first.hashes[i]) << "checkpoint " << i << "\nfirst:\n"
                                                << first.states[i] << "again:\n"
                                                << again.states[i];
  }
  const Run other = Play(22, kCheckpointSeconds);
  ASSERT_FALSE(other.hashes.empty());
  EXPECT_NE(other.hashes.front(), first.hashes.front());
}

}  // namespace
