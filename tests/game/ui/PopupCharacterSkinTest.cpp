// The character skin shop on the home screen, pressed with the pointer: the
// tab it opens on, the cards of each tab, buying, lending by video, wearing
// and taking off, and what the buttons under the list show.

#include "game/ui/Popup_CharacterSkin.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTest.h"
#include "game/characters/CharacterModel.h"
#include "game/data/Data_CharSkin.h"
#include "game/ui/Item_Skin.h"
#include "support/MatchScene.h"
#include "support/QuickHouseAds.h"

namespace {

Data_CharSkin Skin(CharSkin_Type type, bool hideOnIOS = false) {
  Data_CharSkin s;
  s.type = type;
  s.HideOnIOS = hideOnIOS;
  return s;
}

TEST(CharacterSkinRules, ListsByTypeAndTheirTabs) {
  using T = CharSkin_Type;
  const std::vector<Data_CharSkin> catalogue = {Skin(T::None),  Skin(T::Hat),       Skin(T::Shield),
                                                Skin(T::Pants), Skin(T::Set, true), Skin(T::Set)};
  Popup_CharacterSkin shop;
  shop.SortByType(catalogue, false);
  EXPECT_EQ(shop.listIDCharSkinSet, (std::vector<int>{4, 5}));
  shop.SortByType(catalogue, true);
  EXPECT_EQ(shop.listIDCharSkinSet, (std::vector<int>{5})) << "an iOS build hides the flagged set";
  EXPECT_EQ(shop.listIDCharSkinNone, (std::vector<int>{0}));
  // Skin id -> tab: the plain body opens the hats.
  const std::vector<std::pair<int, std::optional<int>>> tabs = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, std::nullopt},
                                                                {5, 3}};
  for (const auto& [id, tab] : tabs) EXPECT_EQ(shop.TabOf(id), tab) << id;
}

TEST(CharacterSkinRules, BonusText) {
  struct Case {
    Property_CharSkin property;
    int value;
    const char* text;
  };
  for (const Case& c : {Case{Property_CharSkin::Move_Speed, 10, "10% Move Speed"},
                        Case{Property_CharSkin::Range, 5, "5% Range"}, Case{Property_CharSkin::Gold, 20, "20% Gold"}}) {
    Data_CharSkin skin;
    skin.property = c.property;
    skin.valueProperty = c.value;
    EXPECT_EQ(Popup_CharacterSkin::BonusText(skin), c.text);
  }
}

// Ids in the shipped catalogue.
constexpr int kCap = 1, kWizardHat = 4, kRoundShield = 16, kIronShield = 15;

class SkinShop : public MatchScene {
 protected:
  void SetUp() override {
    MatchScene::SetUp();
    UseQuickHouseAds();
  }
  // The home screen, then the shop through its button.
  bool Open() {
    if (!BootInto(FormUI::FormGamePlay_1, false)) return false;
    Seconds(1.5);
    return UiTest::Press("BtnCharSkin") && shop() && shop()->isOpened;
  }
  Popup_CharacterSkin* shop() const { return Popup_CharacterSkin::Instance; }
  GameSave& saved() const { return *DataLoader::gameSave; }
  CharSkin_Save& record(int id) const { return saved().listCharSkin[static_cast<size_t>(id)]; }
  static bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
  Item_Skin* Card(int id) const {
    for (const Ref<Item_Skin>& c : shop()->cards)
      if (c && c->data_player && c->data_player->id == id) return c.get();
    return nullptr;
  }
  // Whether the home character wears a loose part on its head (the hats' slot).
  bool HeadDressed() const {
    return player()->characterModel->listSkinModel[static_cast<size_t>(CharSkin_Skeleton::Head)].obj_3D;
  }
};

TEST_F(SkinShop, OpensOnTheTabOfTheWornSkin) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, false));
  // The shield owned and worn.
  record(kRoundShield).isUnlock = record(kRoundShield).isBuy = true;
  saved().idCharSkin = kRoundShield;
  Seconds(1.5);
  ASSERT_TRUE(UiTest::Press("BtnCharSkin"));
  EXPECT_EQ(shop()->index, 1);
  ASSERT_TRUE(shop()->data_player_selected);
  EXPECT_EQ(shop()->data_player_selected->id, kRoundShield);
  EXPECT_TRUE(Shown(Card(kRoundShield)->selected));
  EXPECT_EQ(Card(kRoundShield)->txt_unlocked->text, "EQUIPPED");
  EXPECT_FALSE(Shown(Card(kIronShield)->selected));
  EXPECT_EQ(shop()->txt_select->text, "Unequip");

  // Closed and opened again on the plain body: the hats, the first one picked.
  ASSERT_TRUE(UiTest::Press("BtnClose"));
  saved().idCharSkin = 0;
  ASSERT_TRUE(UiTest::Press("BtnCharSkin"));
  EXPECT_EQ(shop()->index, 0);
  EXPECT_EQ(shop()->data_player_selected->id, kCap);
  EXPECT_TRUE(Shown(shop()->label_container[0]));
  EXPECT_FALSE(Shown(shop()->label_container[1]));
}

TEST_F(SkinShop, BuyingTakesTheGoldAndWearsIt) {
  save.gold = 150;
  ASSERT_TRUE(Open());
  ASSERT_EQ(shop()->data_player_selected->id, kCap);  // 200 gold
  EXPECT_TRUE(HeadDressed()) << "the cap is tried on the home character";
  EXPECT_EQ(shop()->txt_price->text, "200");
  EXPECT_FALSE(Shown(shop()->btn_ads)) << "the cap is not lent by video";
  // Too little gold: nothing changes.
  ASSERT_TRUE(UiTest::Press("BtnUnlock_Gold"));
  EXPECT_EQ(saved().gold, 150);
  EXPECT_FALSE(record(kCap).isUnlock);

  saved().gold = 250;
  ASSERT_TRUE(UiTest::Press("BtnUnlock_Gold"));
  EXPECT_EQ(saved().gold, 50);
  EXPECT_TRUE(record(kCap).isBuy && record(kCap).isUnlock);
  EXPECT_EQ(saved().idCharSkin, kCap);
  EXPECT_EQ(Card(kCap)->txt_unlocked->text, "EQUIPPED");
  EXPECT_FALSE(Shown(shop()->obj_label_buy));
  EXPECT_TRUE(Shown(shop()->obj_label_select));
  EXPECT_FALSE(Shown(shop()->obj_1Time)) << "a bought skin is never marked lent";

  // Taken off: the plain body in the save's own colour, the cap only owned.
  saved().idMaterial = 4;
  ASSERT_TRUE(UiTest::Press("bt_equip"));
  EXPECT_EQ(saved().idCharSkin, 0);
  EXPECT_EQ(player()->idCharSkin, 0);
  EXPECT_EQ(player()->idMaterial, 4);
  EXPECT_EQ(player()->color, gm()->listColors[4]);
  EXPECT_FALSE(HeadDressed());
  EXPECT_EQ(Card(kCap)->txt_unlocked->text, "OWNED");
  EXPECT_EQ(shop()->txt_select->text, "Select");

  // The plain body itself offers neither buying nor wearing.
  shop()->SelectItem(&gm()->listCharSkin[0], &record(0));
  EXPECT_FALSE(Shown(shop()->obj_label_buy));
  EXPECT_FALSE(Shown(shop()->obj_label_select));
}

TEST_F(SkinShop, LentOnceByVideo) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(UiTest::Press(std::to_string(kWizardHat)));
  EXPECT_TRUE(Shown(shop()->btn_ads));
  Seconds(1.0);  // a video loaded
  ASSERT_TRUE(UiTest::Press("btn_ads"));
  Seconds(2.3);
  EXPECT_EQ(record(kWizardHat).amountVideAds, 1) << "rewarded at the video's end";
  EXPECT_FALSE(record(kWizardHat).isUnlock) << "lent only once the video is closed";
  ASSERT_TRUE(UiTest::Press("BtnCloseAd"));
  Seconds(0.5);
  EXPECT_TRUE(record(kWizardHat).isUnlock);
  EXPECT_FALSE(record(kWizardHat).isBuy);
  EXPECT_EQ(record(kWizardHat).amountVideAds, 1);
  EXPECT_EQ(saved().idCharSkin, kWizardHat);
  EXPECT_EQ(saved().amountVideo, 1);
  EXPECT_TRUE(Shown(shop()->obj_1Time)) << "lent and not yet played";

  // After its match it is locked again: gold only, no second video.
  record(kWizardHat).play1Game_Unlock1Time = true;
  record(kWizardHat).isUnlock = false;
  saved().idCharSkin = 0;
  ASSERT_TRUE(UiTest::Press(std::to_string(kCap)));
  ASSERT_TRUE(UiTest::Press(std::to_string(kWizardHat)));
  EXPECT_TRUE(Shown(shop()->obj_label_buy));
  EXPECT_FALSE(Shown(shop()->btn_ads));
}

TEST_F(SkinShop, ScrollsByButtonsAndShowsThePlaceholderForAnEmptyTab) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, false));
  // An iOS build where every set is hidden.
  gm()->isIOS = true;
  for (Data_CharSkin& s : gm()->listCharSkin)
    if (s.type == CharSkin_Type::Set) s.HideOnIOS = true;
  Seconds(1.5);
  ASSERT_TRUE(UiTest::Press("BtnCharSkin"));
  // Seven hats: three rows, the third under the fold until scrolled.
  EXPECT_FALSE(UiTest::Press(std::to_string(kCap + 6)));
  ASSERT_TRUE(UiTest::Press("BtnScrollDown"));
  Seconds(0.2);
  EXPECT_TRUE(UiTest::Press(std::to_string(kCap + 6)));

  ASSERT_TRUE(UiTest::Press("BtnTab_3"));
  EXPECT_EQ(shop()->index, 3);
  int inSets = 0;
  Item_Skin* placeholder = nullptr;
  for (const Ref<Item_Skin>& c : shop()->cards) {
    if (c->transform().parent() != shop()->outfit_container.get()) continue;
    ++inSets;
    placeholder = c.get();
  }
  ASSERT_EQ(inSets, 1);
  EXPECT_TRUE(placeholder->isComming);
  EXPECT_TRUE(Shown(placeholder->comming));
  EXPECT_FALSE(placeholder->btn_obj->interactable);
  // Nothing to buy or wear while the placeholder is up.
  EXPECT_FALSE(Shown(shop()->obj_label_buy));
  EXPECT_FALSE(Shown(shop()->obj_label_select));
}

}  // namespace
