// The Dudire Dide day screen and its ability offer: the rules on plain
// values, then the booted city, pressed with the pointer.

#include "game/ui/FormZombieCity.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/TweenAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTest.h"
#include "game/data/Data_Ability.h"
#include "game/data/Data_Property.h"
#include "game/match/MatchRules.h"
#include "game/services/HouseAdNetwork.h"
#include "game/ui/Card_Ability.h"
#include "game/ui/Card_Property.h"
#include "game/ui/Popup_SelectAbility.h"
#include "support/MatchScene.h"
#include "support/QuickHouseAds.h"

namespace {

// --- the rules ---

TEST(ZombieCityRules, DayLabel) {
  EXPECT_EQ(FormZombieCity::DayText(0), "Day 1");
  EXPECT_EQ(FormZombieCity::DayText(7), "Day 8");
  EXPECT_EQ(FormZombieCity::DayText(364), "Day Z");
}

// Four prices: four purchases, then the maximum mark and no price; the
// colours follow whether the gold covers the next one.
TEST(ZombieCityRules, ACardUpToItsMaximum) {
  Data_Property p;
  p.des = {"a", "b", "c", "d", "e"};
  p.costUpgrade = {100, 200, 300, 400};
  struct Case {
    int level;
    int gold;
    std::string value;
    std::optional<int> price;
    bool affordable;
  };
  for (const Case& c : {Case{0, 100, "a", 100, true}, Case{0, 99, "a", 100, false}, Case{3, 1000, "d", 400, true},
                        Case{4, 1000, "e", std::nullopt, false}}) {
    SCOPED_TRACE(c.level);
    const FormZombieCity::CardLook look = FormZombieCity::LookOf(p, c.level, c.gold);
    EXPECT_EQ(look.value, c.value);
    EXPECT_EQ(look.price, c.price);
    EXPECT_EQ(look.affordable, c.affordable);
    EXPECT_EQ(FormZombieCity::AtMaximum(p, c.level), !c.price.has_value());
  }
  // A text list one short leaves the value empty rather than reading past it.
  p.des.pop_back();
  EXPECT_EQ(FormZombieCity::LookOf(p, 4, 0).value, "");
}

// Level 3 with one shield used: icons 0 and 1 show, icon 2 fades, the rest are left alone.
TEST(ZombieCityRules, ShieldIcons) {
  const std::vector<std::optional<bool>> expected = {true, true, false, std::nullopt, std::nullopt};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(FormZombieCity::ShieldShown(i, 3, 1), expected[i]) << i;
  EXPECT_EQ(FormZombieCity::ShieldShown(0, 0, 0), std::nullopt);
}

Data_Ability Weighted(int weight) {
  Data_Ability a;
  a.rate_StartGame = weight;
  return a;
}

// With two abilities the candidates are always the two, the first one
// alternating from one draw to the next; weights of nothing change nothing.
TEST(ZombieCityRules, WeightedAbilityDrawWithTwoEntries) {
  Random::InitState(3);
  const std::vector<Data_Ability> two = {Weighted(5), Weighted(1)};
  int first = 0;
  for (int round = 0; round < 6; ++round) {
    const std::optional<int> a = Popup_SelectAbility::DrawCandidate(two, first);
    ASSERT_TRUE(a);
    const std::optional<int> b = Popup_SelectAbility::DrawCandidate(two, *a);
    ASSERT_TRUE(b);
    EXPECT_NE(*a, first) << "the first candidate never repeats the last one";
    EXPECT_NE(*a, *b);
    first = *a;
  }
  EXPECT_EQ(Popup_SelectAbility::DrawCandidate({Weighted(0), Weighted(0)}, 0), std::nullopt);
  // An entry of weight 0 is never drawn.
  const std::vector<Data_Ability> three = {Weighted(2), Weighted(0), Weighted(7)};
  for (int i = 0; i < 200; ++i) EXPECT_NE(Popup_SelectAbility::DrawCandidate(three, -1), 1);
  // Start bigger is not offered while the start-bigger reward runs.
  EXPECT_EQ(Popup_SelectAbility::Offered(0, true, 1), 1);
  EXPECT_EQ(Popup_SelectAbility::Offered(0, false, 1), 0);
  EXPECT_EQ(Popup_SelectAbility::Offered(5, true, 1), 5);
}

// --- the booted city ---

class ZombieDay : public MatchScene {
 protected:
  // Boots the start-up scene straight into the city, on a save that has
  // played `daysPlayed` Dudire Dide days, until the day screen is up.
  bool BootCity(int daysPlayed) {
    save.idMode = MatchRules::kDudireDide;
    save.idMode_old = MatchRules::kSurvival;
    save.playTime_ZombieCity = daysPlayed;
    prefs->SetString(DataLoader::SaveKey, save.ToJson());
    FormMainMenu::routeOverride = FormUI::FormZombieCity;
    if (!engine->sceneManager().LoadNow("FormMainMenu")) return false;
    for (int i = 0; i < kMaxBootFrames; ++i) {
      if (city() && city()->isOpened) return true;
      engine->Step();
      if (betweenFrames) betweenFrames();
    }
    ADD_FAILURE() << "the city's form never showed";
    return false;
  }
  FormZombieCity* city() const { return gui() ? gui()->formZombieCity.get() : nullptr; }
  Popup_SelectAbility* offer() const {
    return gui() ? dynamic_cast<Popup_SelectAbility*>(gui()->popup_SelectAbility.get()) : nullptr;
  }
  bool OfferOpen() const { return offer() && offer()->isOpened; }
  static bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
  GameSave& saved() const { return *DataLoader::gameSave; }
  const Data_Level& Day(int zombieLevel) const {
    return gm()->listDataLevel[zombieLevel / gm()->MAX_DAY].listLevel[zombieLevel % gm()->MAX_DAY];
  }
};

// The very first day: no upgrade panel, no ability, and the countdown runs
// into play with nobody pressing anything.
TEST_F(ZombieDay, TheFirstDayStartsWithoutUpgradesOrAbility) {
  ASSERT_TRUE(BootCity(0));
  Seconds(1.0);
  EXPECT_FALSE(Shown(city()->obj_Upgrade));
  EXPECT_FALSE(OfferOpen());
  EXPECT_FALSE(GUIManager::isPause);
  EXPECT_TRUE(Shown(city()->obj_Ready));
  EXPECT_TRUE(Shown(city()->obj_Pause));
  Seconds(3.5);
  EXPECT_TRUE(gm()->isGameRunning);
  EXPECT_FALSE(Shown(city()->obj_Ready));
  EXPECT_EQ(city()->txt_Day->text, "Day 1");
  EXPECT_TRUE(Shown(city()->obj_Day));
  EXPECT_EQ(city()->txt_RemainingZombie->text, std::to_string(Day(0).amountEnemy));
  EXPECT_EQ(gm()->ability_Cur, Ability::None);
}

// A later day waits paused with the upgrades and the offer; a property is
// bought to its maximum, a press short of gold only flashes the gold, and
// play starts the countdown.
TEST_F(ZombieDay, UpgradesBoughtToTheMaximumThenPlay) {
  save.gold = 5000;
  save.zombie_level = save.zombie_level_old = 3;
  ASSERT_TRUE(BootCity(2));
  Seconds(1.0);
  ASSERT_TRUE(GUIManager::isPause);
  ASSERT_TRUE(Shown(city()->obj_Upgrade));
  EXPECT_TRUE(OfferOpen());
  EXPECT_FALSE(Shown(city()->obj_Pause));
  EXPECT_FALSE(gm()->isGameRunning);
  EXPECT_EQ(city()->txt_UpgradeTitle->text, "Day 4");

  const int cap = static_cast<int>(Property::BulletCap);
  const std::vector<int> prices = gm()->listProperty[cap].costUpgrade;
  Card_Property& card = *city()->cardProperty[cap];
  int gold = saved().gold;
  for (size_t level = 0; level < prices.size(); ++level) {
    EXPECT_EQ(card.txt_Cost->text, std::to_string(prices[level]));
    ASSERT_TRUE(UiTest::Press("obj_BtnBuy_" + std::to_string(cap))) << level;
    gold -= prices[level];
    EXPECT_EQ(saved().updateProperty[cap], static_cast<int>(level) + 1);
    EXPECT_EQ(saved().gold, gold);
    EXPECT_EQ(city()->txt_Gold->text, std::to_string(gold));
  }
  EXPECT_FALSE(Shown(card.obj_BtnBuy));
  EXPECT_TRUE(Shown(card.obj_Max));
  EXPECT_EQ(card.txt_Value->text, gm()->listProperty[cap].des.back());

  // Short of gold: the card greys, and a press changes nothing but flashes the gold.
  saved().gold = 10;
  city()->ReloadUpgrade();
  Card_Property& shield = *city()->cardProperty[0];
  EXPECT_EQ(shield.txt_Cost->color, city()->color_TextCostOff);
  EXPECT_EQ(shield.img_Button->color, city()->color_ButtonOff);
  ASSERT_TRUE(UiTest::Press("obj_BtnBuy_0"));
  EXPECT_EQ(saved().updateProperty[0], 0);
  EXPECT_EQ(saved().gold, 10);
  ASSERT_TRUE(gui()->twn_Alpha_Gold);
  EXPECT_TRUE(gui()->twn_Alpha_Gold->enabled()) << "the gold flashes";

  ASSERT_TRUE(UiTest::Press("BtnPlayGame"));
  EXPECT_FALSE(GUIManager::isPause);
  EXPECT_FALSE(Shown(city()->obj_Upgrade));
  EXPECT_FALSE(OfferOpen()) << "play turns the offer down";
  EXPECT_TRUE(Shown(city()->obj_Pause));
  Seconds(4.0);
  EXPECT_TRUE(gm()->isGameRunning);
}

// Level 3 with one shield spent in the day: two icons stay, the third fades.
TEST_F(ZombieDay, ShieldIconsFollowTheShieldsLeft) {
  save.updateProperty[static_cast<size_t>(Property::ShieldTime)] = 3;
  ASSERT_TRUE(BootCity(1));
  Seconds(0.5);
  auto factors = [this] {
    std::vector<float> f;
    for (const Ref<TweenAlpha>& t : city()->twn_ListShield) f.push_back(t->tweenFactor());
    return f;
  };
  EXPECT_EQ(factors(), (std::vector<float>{1, 1, 1, 0, 0}));
  player()->amountOpen_Shield = 1;
  gui()->screen.reloadShield();
  Seconds(0.5);
  EXPECT_EQ(factors(), (std::vector<float>{1, 1, 0, 0, 0}));
}

// The offer switches for free and back; a video closed early takes nothing
// and the day still waits; watched to its end the ability is the day's and
// the day starts.
TEST_F(ZombieDay, AbilityOfferSwitchAndVideo) {
  UseQuickHouseAds();
  save.idAbility_Cur_1 = 4;
  save.idAbility_Cur_2 = 7;
  ASSERT_TRUE(BootCity(1));
  Seconds(1.0);
  ASSERT_TRUE(OfferOpen());
  const auto& abilities = gm()->listAbility;
  EXPECT_EQ(offer()->idAbility, 4);
  EXPECT_EQ(offer()->ability->txt_Name->text, abilities[4].name_Ability);
  ASSERT_TRUE(UiTest::Press("obj_BtnChangeAbility"));
  EXPECT_EQ(offer()->idAbility, 7);
  EXPECT_EQ(offer()->ability->ability_Type, abilities[7].ability_Type);
  ASSERT_TRUE(UiTest::Press("obj_BtnChangeAbility"));
  EXPECT_EQ(offer()->idAbility, 4);

  ASSERT_TRUE(MaxManager::Ins->isRewardedVideoAvailable());
  ASSERT_TRUE(UiTest::Press("BtnSelectByVideoAds"));
  Seconds(0.5);
  ASSERT_TRUE(UiTest::Press("BtnCloseAd"));
  ASSERT_TRUE(UiTest::Press("BtnGiveUp")) << "closed before its end";
  Frames(2);
  EXPECT_EQ(gm()->ability_Cur, Ability::None);
  EXPECT_TRUE(OfferOpen());
  EXPECT_TRUE(GUIManager::isPause);

  Seconds(1.0);  // the next video loads
  ASSERT_TRUE(UiTest::Press("BtnSelectByVideoAds"));
  Seconds(2.4);
  ASSERT_TRUE(UiTest::Press("BtnCloseAd"));
  Frames(2);
  EXPECT_EQ(gm()->ability_Cur, abilities[4].ability_Type);
  EXPECT_EQ(saved().idAbility_Cur, 4);
  EXPECT_FALSE(OfferOpen());
  EXPECT_FALSE(GUIManager::isPause);
  EXPECT_FALSE(Shown(city()->obj_Upgrade));
  EXPECT_TRUE(Shown(city()->obj_Pause));
}

// No, thanks acts only while the day waits paused.
TEST_F(ZombieDay, DecliningTheOfferStartsTheDay) {
  ASSERT_TRUE(BootCity(1));
  Seconds(0.3);  // the day has not paused yet
  ASSERT_TRUE(OfferOpen());
  ASSERT_FALSE(GUIManager::isPause);
  ASSERT_TRUE(UiTest::Press("BtnNoThanks"));
  EXPECT_TRUE(OfferOpen()) << "nothing while the game runs";
  Seconds(0.5);
  ASSERT_TRUE(GUIManager::isPause);
  ASSERT_TRUE(UiTest::Press("BtnNoThanks"));
  EXPECT_FALSE(OfferOpen());
  EXPECT_FALSE(GUIManager::isPause);
  EXPECT_EQ(gm()->ability_Cur, Ability::None);
  Seconds(4.0);
  EXPECT_TRUE(gm()->isGameRunning);
}

}  // namespace
