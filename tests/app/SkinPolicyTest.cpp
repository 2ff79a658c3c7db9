// The autopilot's skin policy on the home screen: with no weapon due it buys
// the skin whose bonus beats the worn one's, through the shop's buttons, and
// plays the next match in it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AutoplayRun.h"
#include "app/MatchReport.h"
#include "game/match/MatchRules.h"
#include "support/MatchScene.h"

namespace {

class SkinPolicy : public MatchScene {
 protected:
  std::vector<MatchReport> Play(int matches) {
    save.idMode = save.idMode_old = MatchRules::kRaroza;
    prefs->SetString(DataLoader::SaveKey, save.ToJson());
    FormGamePlay::autoStartMatch = false;
    EXPECT_TRUE(engine->sceneManager().LoadNow("FormMainMenu"));
    AutoplayRun::Settings settings;
    settings.matches = matches;
    settings.mode = MatchRules::kRaroza;
    settings.seed = 3;
    settings.waitForRequests = true;
    AutoplayRun run(*engine, settings);
    std::vector<MatchReport> lines;
    std::string error;
    EXPECT_TRUE(run.Run([&](const MatchReport& r) { lines.push_back(r); }, error)) << error;
    return lines;
  }
};

// 250 gold: short of the axe (300), enough for the cap, the jeans or the
// party hat (5% each); the cheapest of them is bought and worn.
TEST_F(SkinPolicy, BuysTheBestBonusTheGoldCoversWhenNoWeaponIsDue) {
  save.gold = 250;
  const std::vector<MatchReport> lines = Play(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].bought, (std::vector<std::string>{"skin Cap"}));
  const GameSave& s = *DataLoader::gameSave;
  EXPECT_TRUE(s.listCharSkin[1].isBuy);
  EXPECT_EQ(s.idCharSkin, 1);
  EXPECT_EQ(s.gold, 50 + lines[0].credited);
  EXPECT_EQ(player()->idCharSkin, 1) << "the match was played in it";
}

// A worn skin as good as anything the gold covers is kept.
TEST_F(SkinPolicy, KeepsAWornSkinNoneBeats) {
  save.gold = 250;
  save.idCharSkin = 14;  // the wooden shield, 10% gold
  save.listCharSkin.push_back(CharSkin_Save(0, "default"));
  CharSkin_Save shield(14, "shield_wood");
  shield.isUnlock = shield.isBuy = true;
  save.listCharSkin.push_back(shield);
  const std::vector<MatchReport> lines = Play(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].bought.empty());
  EXPECT_EQ(DataLoader::gameSave->idCharSkin, 14);
}

}  // namespace
