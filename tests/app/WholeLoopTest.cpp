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
#include "game/ui/Popup_Weapon.h"
#include "support/MatchScene.h"

namespace {

class WholeLoop : public MatchScene {};

// The offline earning's gold the autopilot collected on the home screen before the match.
int Collected(const MatchReport& line) {
  int gold = 0;
  for (const std::string& b : line.bought)
    if (b.rfind("earning ", 0) == 0) gold += std::stoi(b.substr(8));
  return gold;
}

// What it obtained in the shops and offers.
std::vector<std::string> Shopped(const MatchReport& line) {
  std::vector<std::string> out;
  for (const std::string& b : line.bought)
    if (b.rfind("earning ", 0) != 0) out.push_back(b);
  return out;
}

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
    credited += line.credited + Collected(line);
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

// Gold earned in matches buys the next weapon through the shop's buttons,
// and the match after it is played with that weapon. The Axe is made cheap,
// so a few matches' gold covers it.
TEST_F(WholeLoop, GoldFromMatchesBuysTheNextWeaponForTheNextMatch) {
  save.idMode = save.idMode_old = MatchRules::kSurvival;
  prefs->SetString(DataLoader::SaveKey, save.ToJson());
  FormGamePlay::autoStartMatch = false;
  ASSERT_TRUE(engine->sceneManager().LoadNow("FormMainMenu"));

  constexpr int kPrice = 40;
  AutoplayRun::Settings settings;
  settings.matches = 8;
  settings.mode = MatchRules::kSurvival;
  settings.seed = 5;
  settings.waitForRequests = true;
  // Before every frame: the cheap Axe, and the weapon each running match is played with.
  std::vector<int> weaponByMatch;
  bool wasRunning = false;
  settings.stopRequested = [&] {
    GameManager* game = GameManager::instance;
    if (game && game->listWeapon.size() > 1) game->listWeapon[1].costUnlock = kPrice;
    const bool running = game && game->isGameRunning && !game->isGameEnded && GUIManager::instance &&
                         GUIManager::instance->playerInstance;
    if (running && !wasRunning) weaponByMatch.push_back(GUIManager::instance->playerInstance->idGun);
    wasRunning = running;
    return false;
  };
  AutoplayRun run(*engine, settings);
  std::vector<MatchReport> lines;
  std::string error;
  ASSERT_TRUE(run.Run([&](const MatchReport& r) { lines.push_back(r); }, error)) << error;

  ASSERT_EQ(lines.size(), 8u);
  int boughtBefore = -1, earned = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    earned += Collected(lines[i]);
    if (!Shopped(lines[i]).empty()) {
      boughtBefore = static_cast<int>(i);
      break;
    }
    earned += lines[i].credited;
  }
  ASSERT_GE(boughtBefore, 1) << "the first match has no gold to spend yet";
  EXPECT_EQ(Shopped(lines[boughtBefore]), std::vector<std::string>{"weapon Axe"});
  EXPECT_GE(earned, kPrice);
  const GameSave& s = *DataLoader::gameSave;
  EXPECT_TRUE(s.listWeapon[1].isBuy);
  EXPECT_TRUE(s.listWeapon[1].isUnlock);
  EXPECT_EQ(s.idWeapon, 1);
  EXPECT_EQ(s.idSkin, Popup_Weapon::kSkinOnView);
  ASSERT_EQ(weaponByMatch.size(), lines.size());
  for (size_t i = 0; i < weaponByMatch.size(); ++i) {
    EXPECT_EQ(weaponByMatch[i], static_cast<int>(i) < boughtBefore ? 0 : 1) << "match " << i + 1;
  }
  // Only one line says so: the Hammer after it costs far more than these matches pay.
  for (size_t i = boughtBefore + 1; i < lines.size(); ++i) EXPECT_TRUE(Shopped(lines[i]).empty());
}

}  // namespace
