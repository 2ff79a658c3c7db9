// A seeded autopilot run of each mode (the tutorial, Raroza VI, Survival,
// Dudire Dide days), recorded as the program records it, plays back on a
// fresh engine to the same state at every checkpoint; one recorded input
// changed shows at the first checkpoint after it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AutoplayRun.h"
#include "app/ReplayFile.h"
#include "app/ReplayLibrary.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "game/match/MatchRules.h"
#include "support/MatchScene.h"

namespace {

class Replays : public MatchScene {
 protected:
  struct Played {
    int64_t frames = 0;
    int passed = 0;
    std::optional<int64_t> differs;
  };

  static std::filesystem::path Assets() { return std::filesystem::path(ZANDORO_SOURCE_DIR) / "assets"; }

  // The autopilot's run from the start-up scene, `matches` matches in
  // `mode`, recorded; returns the replays it wrote, oldest first.
  std::vector<Replay> Record(int mode, int matches, bool tutorial, uint64_t seed) {
    save.isTutCompleted = !tutorial;
    save.idMode = save.idMode_old = mode;
    prefs->SetString(DataLoader::SaveKey, save.ToJson());
    Random::InitState(seed);
    FormGamePlay::autoStartMatch = false;
    // As the program does: the autopilot's Dudire Dide goes straight to the city.
    if (mode == MatchRules::kDudireDide) FormMainMenu::routeOverride = FormUI::FormZombieCity;
    Replay start = ReplayRecorder::RunStart(Assets(), folder / "data", *prefs);
    start.forcedMode = mode;
    if (FormMainMenu::routeOverride) start.routeOverride = static_cast<int>(*FormMainMenu::routeOverride);
    EXPECT_TRUE(engine->sceneManager().LoadNow("FormMainMenu"));
    engine->AddModule(std::make_unique<ReplayRecorder>(*engine, start, folder / "data"));

    AutoplayRun::Settings settings;
    settings.matches = matches;
    settings.mode = mode;
    settings.seed = seed;
    settings.waitForRequests = true;
    AutoplayRun run(*engine, settings);
    std::string error;
    EXPECT_TRUE(run.Run([](const MatchReport&) {}, error)) << error;

    std::vector<Replay> written;
    for (const ReplayLibrary::Entry& e : ReplayLibrary(folder / "data").List()) {
      std::string why;
      std::optional<Replay> r = ReplayFile::Read(e.file, why);
      EXPECT_TRUE(r) << e.file << ": " << why;
      if (r) written.push_back(std::move(*r));
    }
    // The recording is over: what follows runs on a new engine, as a new program would.
    engine.reset();
    ResetGameStatics();
    PrefsStore::SetCurrent(nullptr);
    return written;
  }

  Played PlayBack(const Replay& replay) {
    std::string why;
    EXPECT_TRUE(ReplayPlayer::CanPlay(replay, Assets(), why)) << why;
    const std::filesystem::path copy = folder / ("playback-" + std::to_string(++playbacks_));
    Played played;
    {
      ReplayPlayer player(replay, Assets(), copy);
      if (!player.Start(why)) {
        ADD_FAILURE() << why;
        return played;
      }
      while (player.Step()) {
      }
      played = {player.framesPlayed(), player.checkpointsPassed(), player.firstDifference()};
    }
    ResetGameStatics();
    return played;
  }

  int playbacks_ = 0;
};

TEST_F(Replays, ATutorialAndARarozaMatchPlayBackToEveryCheckpoint) {
  const std::vector<Replay> replays = Record(MatchRules::kRaroza, 1, true, 5);
  ASSERT_EQ(replays.size(), 2u);
  EXPECT_EQ(replays[0].mode, "Tutorial");
  EXPECT_EQ(replays[1].mode, "Raroza VI");
  EXPECT_EQ(replays[1].matchNumber, 1);
  // The Raroza VI clock runs its whole length, with a checkpoint every three seconds.
  EXPECT_GT(replays[1].matchEndFrame - replays[1].matchStartFrame, 85 * 60);
  for (const Replay& r : replays) {
    SCOPED_TRACE(r.mode);
    const Played played = PlayBack(r);
    EXPECT_EQ(played.frames, static_cast<int64_t>(r.frames.size()));
    EXPECT_FALSE(played.differs) << "differs from frame " << *played.differs;
    EXPECT_EQ(played.passed, static_cast<int>(r.checkpoints.size()));
    EXPECT_GT(played.passed, 3);
  }
  // The player's own save is untouched: the replays ran on copies.
  EXPECT_EQ(ReplayLibrary(folder / "data").List().size(), 2u);
}

TEST_F(Replays, TwoDudireDideDaysPlayBackToEveryCheckpoint) {
  const std::vector<Replay> replays = Record(MatchRules::kDudireDide, 2, false, 5);
  ASSERT_EQ(replays.size(), 2u);
  for (const Replay& r : replays) {
    SCOPED_TRACE(r.matchNumber);
    EXPECT_EQ(r.mode, "Dudire Dide");
    const Played played = PlayBack(r);
    EXPECT_FALSE(played.differs) << "differs from frame " << *played.differs;
    EXPECT_EQ(played.passed, static_cast<int>(r.checkpoints.size()));
  }
}

TEST_F(Replays, ASurvivalMatchPlaysBackAndOneChangedInputShowsWhereItTells) {
  const std::vector<Replay> replays = Record(MatchRules::kSurvival, 1, false, 11);
  ASSERT_EQ(replays.size(), 1u);
  const Replay& recorded = replays[0];
  EXPECT_EQ(recorded.mode, "Survival");
  const Played same = PlayBack(recorded);
  EXPECT_FALSE(same.differs);
  EXPECT_EQ(same.passed, static_cast<int>(recorded.checkpoints.size()));

  // One frame of the drag a second into the match: the finger put down again
  // elsewhere, so the joystick steers from there on.
  Replay changed = recorded;
  int64_t at = 0;
  for (int64_t f = recorded.matchStartFrame + 60; f < recorded.matchEndFrame && !at; ++f) {
    if (changed.frames[static_cast<size_t>(f - 1)].input.pointerHeld) at = f;
  }
  ASSERT_GT(at, 0) << "the autopilot never dragged";
  InputState& input = changed.frames[static_cast<size_t>(at - 1)].input;
  input.pointerDown = true;
  input.pointerPosition += glm::vec2(-300.0f, 250.0f);
  int64_t firstAfter = 0;
  int before = 0;
  for (const ReplayCheckpoint& c : recorded.checkpoints) {
    if (c.frame >= at) {
      firstAfter = c.frame;
      break;
    }
    ++before;
  }
  const Played differs = PlayBack(changed);
  ASSERT_TRUE(differs.differs);
  EXPECT_EQ(*differs.differs, firstAfter) << "input changed on frame " << at;
  EXPECT_EQ(differs.passed, before);
}

}  // namespace
