// The whole game loop from a new save, played by the autopilot through the
// pointer: the tutorial, then three matches, each closed through its end
// screen's buttons and started with the home screen's play button.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/AutoplayRun.h"
#include "app/MatchReport.h"
#include "game/match/MatchRules.h"
#include "game/ui/Popup_EndGame.h"
#include "support/MatchScene.h"

namespace {

class WholeLoop : public MatchScene {};

TEST_F(WholeLoop, ANewPlayersTutorialAndThreeMatches) {
  save.isTutCompleted = false;
  save.idMode = save.idMode_old = MatchRules::kRaroza;
  prefs->SetString(DataLoader::SaveKey, save.ToJson());
  FormGamePlay::autoStartMatch = false;
  ASSERT_TRUE(engine->sceneManager().LoadNow("FormMainMenu"));

  AutoplayRun::Settings settings;
  settings.matches = 3;
  settings.mode = MatchRules::kRaroza;
  settings.seed = 3;
  settings.waitForRequests = true;
  AutoplayRun run(*engine, settings);
  std::vector<MatchReport> lines;
  std::string error;
  ASSERT_TRUE(run.Run([&](const MatchReport& r) { lines.push_back(r); }, error)) << error;

  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].mode, "Tutorial");
  EXPECT_EQ(lines[0].result, "completed");
  EXPECT_EQ(lines[0].kills, 3);
  const GameSave& s = *DataLoader::gameSave;
  EXPECT_TRUE(s.isTutCompleted);
  EXPECT_EQ(s.playTime, 3);

  // The gold is what the home screen paid; experience and rank as the places earn them.
  const GameTuning& tuning = GameContent::Catalogue();
  GameSave expected;
  int credited = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    const MatchReport& line = lines[i];
    EXPECT_EQ(line.match, static_cast<int>(i));
    EXPECT_EQ(line.result == "won" || line.result == "lost", true) << line.result;
    ASSERT_TRUE(line.place.has_value());
    EXPECT_EQ(line.credited, line.gold * (line.x3 ? 3 : 1));
    credited += line.credited;
    Popup_EndGame::AddExperience(expected, Popup_EndGame::RewardAt(tuning.amountReward_ByTop, *line.place - 1),
                                 tuning.amountExp_NextRank);
    EXPECT_EQ(line.exp, expected.exp);
    EXPECT_EQ(line.rank, expected.rank);
  }
  EXPECT_EQ(s.gold, credited);
  EXPECT_EQ(s.exp, expected.exp);
  EXPECT_EQ(s.rank, expected.rank);

  std::ifstream in(folder / "data" / "analytics.jsonl");
  int levelEnds = 0;
  for (std::string l; std::getline(in, l);) levelEnds += l.find("\"level_end\"") != std::string::npos;
  EXPECT_EQ(levelEnds, 3);
}

}  // namespace
