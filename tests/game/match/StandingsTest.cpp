// The Raroza VI standings on a real arena: the order, each character's
// place, the rows of the in-match display, and when the ranking runs.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/Card_TopPlayer.h"
#include "support/MatchScene.h"

namespace {

class Standings : public MatchScene {
 protected:
  // The match runs; every character starts level 0 without points and the
  // display gets three rows and the user's own row of its own.
  void Boot(int mode) {
    ASSERT_TRUE(BootInto(FormUI::FormGamePlay_0, true, mode));
    for (const Ref<CharacterBase>& c : gui()->listAllChar) {
      c->level = 0;
      c->point_gold = 0;
      c->top = -1;
    }
    FormGamePlay& form = *gui()->formGamePlay;
    form.card_Top_AI.clear();
    for (int j = 0; j < 3; ++j) form.card_Top_AI.push_back(&Row("row_" + std::to_string(j), j));
    form.card_Top_Player = &Row("row_user", 0);
  }

  Card_TopPlayer& Row(const std::string& name, int id) {
    GameObject& root = GameObject::Create(name);
    auto& row = root.AddComponent<Card_TopPlayer>();
    row.idCard = id;
    row.obj_All = &GameObject::Create("obj_All", &root.transform());
    auto label = [&](const char* n) { return &GameObject::Create(n, &row.obj_All->transform()).AddComponent<Label>(); };
    row.img_BG = &GameObject::Create("img_BG", &row.obj_All->transform()).AddComponent<Image>();
    row.icon_Kill = &GameObject::Create("icon_Kill", &row.obj_All->transform()).AddComponent<Image>();
    row.txt_IDTop = label("txt_IDTop");
    row.txt_X = label("txt_X");
    row.txt_KillCount = label("txt_KillCount");
    row.txt_Name = label("txt_Name");
    row.txt_Reward = label("txt_Reward");
    return row;
  }

  CharacterBase& At(int i) { return *gui()->listAllChar[i]; }
  Card_TopPlayer& AIRow(int j) { return *gui()->formGamePlay->card_Top_AI[j]; }
  Card_TopPlayer& UserRow() { return *gui()->formGamePlay->card_Top_Player; }
  static bool Shown(const Card_TopPlayer& row) { return row.obj_All->activeSelf(); }

  std::vector<int> Order() const {
    std::vector<int> out;
    for (const Ref<CharacterBase>& c : gm()->sortedDataForUI) out.push_back(c->idChar);
    return out;
  }
};

void ExpectColour(const Color& actual, const Color& expected, const std::string& what) {
  EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
  EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
  EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
  EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

// Kill points first, then level; equal keys put the later table entry first.
TEST_F(Standings, OrderByKillPointsThenLevelThenLaterEntry) {
  Boot(0);
  const int n = static_cast<int>(gui()->listAllChar.size());
  ASSERT_GE(n, 8);
  At(2).point_gold = 3;
  At(2).level = 2;
  At(5).point_gold = 3;
  At(5).level = 4;
  At(3).point_gold = 1;
  At(3).level = 1;
  At(7).point_gold = 1;
  At(7).level = 1;
  gm()->SortPlayer(true);

  std::vector<int> expected = {5, 2, 7, 3};
  for (int i = n - 1; i >= 0; --i)
    if (i != 2 && i != 3 && i != 5 && i != 7) expected.push_back(i);
  EXPECT_EQ(Order(), expected);
  for (int place = 0; place < n; ++place) EXPECT_EQ(At(expected[place]).top, place) << "entry " << expected[place];
}

TEST_F(Standings, NoRowsWhileNobodyHasPoints) {
  Boot(0);
  gm()->SortPlayer(true);
  for (int j = 0; j < 3; ++j) EXPECT_FALSE(Shown(AIRow(j))) << j;
  EXPECT_FALSE(Shown(UserRow()));
}

// Three bots ahead of the user: rows 0-2 show them, the user's own row "#4".
TEST_F(Standings, UserFourthGetsOwnRow) {
  Boot(0);
  At(1).point_gold = 5;
  At(4).point_gold = 4;
  At(6).point_gold = 3;
  At(0).point_gold = 2;
  gm()->SortPlayer(true);

  const int ahead[] = {1, 4, 6};
  const char* places[] = {"#1", "#2", "#3"};
  for (int j = 0; j < 3; ++j) {
    const CharacterBase& bot = At(ahead[j]);
    Card_TopPlayer& row = AIRow(j);
    ASSERT_TRUE(Shown(row)) << j;
    EXPECT_EQ(row.txt_IDTop->text, places[j]);
    EXPECT_EQ(row.txt_KillCount->text, std::to_string(bot.point_gold));
    EXPECT_EQ(row.txt_Name->text, bot.namePlayer);
    EXPECT_EQ(row.idPlayer, bot.idChar);
    ExpectColour(row.img_BG->color, {0, 0, 0, 160.0f / 255.0f}, "opponent background");
    const Color ink = Card_TopPlayer::LegibleOnShade(bot.color);
    ExpectColour(row.txt_Name->color, ink, "opponent name");
    ExpectColour(row.txt_IDTop->color, ink, "opponent place");
    ExpectColour(row.icon_Kill->color, ink, "opponent icon");
  }
  EXPECT_EQ(At(0).top, 3);
  ASSERT_TRUE(Shown(UserRow()));
  EXPECT_EQ(UserRow().txt_IDTop->text, "#4");
  EXPECT_EQ(UserRow().txt_KillCount->text, "2");
  EXPECT_EQ(UserRow().txt_Name->text, player()->namePlayer);
  ExpectColour(UserRow().img_BG->color, player()->color, "user background");
  ExpectColour(UserRow().txt_IDTop->color, {1, 1, 1, 1}, "user place");
  ExpectColour(UserRow().txt_X->color, {1, 1, 1, 1}, "user x");

  // The user climbing into the top three takes a top row in its own colours
  // and the own row goes; the row after a bot without points stays hidden.
  At(0).point_gold = 9;
  At(4).point_gold = 0;
  At(6).point_gold = 0;
  gm()->SortPlayer(true);
  ASSERT_TRUE(Shown(AIRow(0)));
  EXPECT_EQ(AIRow(0).txt_Name->text, player()->namePlayer);
  ExpectColour(AIRow(0).img_BG->color, player()->color, "user background in a top row");
  ExpectColour(AIRow(0).txt_KillCount->color, {1, 1, 1, 1}, "user points in a top row");
  EXPECT_TRUE(Shown(AIRow(1)));
  EXPECT_FALSE(Shown(AIRow(2)));
  EXPECT_FALSE(Shown(UserRow()));
}

// Unforced, the ranking runs at most every half second of scene time; a
// last ranking in a later clock (another scene's) does not hold it back.
TEST_F(Standings, UnforcedRankingWaitsHalfASecond) {
  Boot(0);
  At(3).point_gold = 4;
  const struct {
    const char* what;
    float sinceLast;
    bool ranks;
  } cases[] = {
      {"0.4 s after", 0.4f, false},
      {"0.6 s after", 0.6f, true},
      {"a later clock", -100.0f, true},
  };
  for (const auto& c : cases) {
    At(3).top = -1;
    gm()->lastTimeCheckUpdate = static_cast<float>(Time::timeSinceLevelLoad()) - c.sinceLast;
    gm()->SortPlayer(false);
    EXPECT_EQ(At(3).top, c.ranks ? 0 : -1) << c.what;
  }
}

TEST_F(Standings, SurvivalRanksOnlyWhenForced) {
  Boot(1);
  At(3).point_gold = 4;
  gm()->lastTimeCheckUpdate = -100.0f;
  gm()->SortPlayer(false);
  EXPECT_EQ(At(3).top, -1);
  EXPECT_TRUE(gm()->sortedDataForUI.empty());
  gm()->SortPlayer(true);
  EXPECT_EQ(At(3).top, 0);
}

// An opponent's texts keep its identity colour on the dark row, lifted
// toward white only as far as a dark colour needs to stay readable.
TEST(StandingsInk, DarkIdentityColoursAreLiftedLightOnesKept) {
  const struct {
    const char* what;
    uint32_t rgb;
  } cases[] = {{"indigo", 0x3949AB}, {"purple", 0x8E24AA}, {"brown", 0x8D6E63},     {"black", 0x000000},
               {"yellow", 0xFDD835}, {"orange", 0xFB8C00}, {"near white", 0xECEFF1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Color identity = ColorFromRgb(c.rgb, 0.8f);
    const Color ink = Card_TopPlayer::LegibleOnShade(identity);
    const float before = Card_TopPlayer::Luminance(identity);
    EXPECT_GE(Card_TopPlayer::Luminance(ink), Card_TopPlayer::kMinTextLuminance - 1e-3f);
    EXPECT_FLOAT_EQ(ink.a, identity.a);
    if (before >= Card_TopPlayer::kMinTextLuminance) {
      ExpectColour(ink, identity, "a light colour stays as it is");
      continue;
    }
    // Just enough: no brighter than the threshold asks.
    EXPECT_LT(Card_TopPlayer::Luminance(ink), Card_TopPlayer::kMinTextLuminance + 0.01f);
    // The same hue: every channel keeps the same share of its distance to white.
    const float kept = (1.0f - ink.r) / std::max(1.0f - identity.r, 1e-6f);
    EXPECT_NEAR((1.0f - ink.g), kept * (1.0f - identity.g), 1e-4f);
    EXPECT_NEAR((1.0f - ink.b), kept * (1.0f - identity.b), 1e-4f);
  }
}

}  // namespace
