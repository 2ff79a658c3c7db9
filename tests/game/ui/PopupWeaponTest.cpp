// The weapon shop: where it opens, the order it pages in, buying and
// unlocking along the chain, the skins, the custom colours and equipping,
// pressed through the pointer in the booted game; the rules alone on small
// catalogues.

#include "game/ui/Popup_Weapon.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/TweenAlpha.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTest.h"
#include "game/characters/Obj_3D.h"
#include "game/data/GameTuning.h"
#include "game/ui/Card_Color.h"
#include "game/ui/Card_Weapon.h"
#include "support/MatchScene.h"

namespace {

// Five weapons; `videos[n]` is weapon n's need of videos.
GameTuning Chain(const std::vector<int>& videos) {
  GameTuning t;
  for (size_t i = 0; i < videos.size(); ++i) {
    WeaponData w;
    w.nameWeapon = std::string(1, static_cast<char>('A' + i));
    w.amountVideoAds = videos[i];
    w.costUnlock = 100 * static_cast<int>(i);
    t.listWeapon.push_back(w);
  }
  return t;
}

GameSave Owning(const std::vector<int>& unlocked, size_t count) {
  GameSave s;
  for (size_t i = 0; i < count; ++i)
    s.listWeapon.emplace_back(static_cast<int>(i), std::string(1, static_cast<char>('a' + i)), 2);
  for (int n : unlocked) s.listWeapon[static_cast<size_t>(n)].isUnlock = true;
  return s;
}

TEST(PopupWeaponRules, TheOpeningViewFollowsTheWeaponTip) {
  const GameTuning t = Chain({0, 0, 0, 0, 0, 0});
  GameSave s;
  s.idWeapon = 1;
  s.idSkin = 3;
  struct Case {
    bool tip;
    int best;
    std::pair<int, int> view;
  };
  for (const Case& c : {Case{true, 3, {4, 2}}, Case{true, 5, {1, 3}}, Case{false, 3, {1, 3}}, Case{true, 0, {1, 2}}}) {
    SCOPED_TRACE(::testing::Message() << "tip " << c.tip << " best " << c.best);
    EXPECT_EQ(Popup_Weapon::OpeningView(t, s, c.best, c.tip), c.view);
  }
}

TEST(PopupWeaponRules, PagingOrderOwnedThenNextByVideoThenTheRest) {
  struct Case {
    std::vector<int> videos, unlocked;
    std::vector<int> order;
  };
  const std::vector<Case> cases = {
      {{0, 0, 2, 0, 0}, {0, 1}, {0, 1, 2, 3, 4}},
      // Weapon 3 needs videos too but its predecessor is locked: it stays with the rest.
      {{0, 0, 2, 2, 0}, {0, 1}, {0, 1, 2, 3, 4}},
      {{0, 0, 0, 0, 3}, {0, 1, 3}, {0, 1, 3, 4, 2}},
      {{0, 0, 2, 0, 3}, {0, 1, 3}, {0, 1, 3, 2, 4}},
      {{0, 0, 0, 0, 0}, {0}, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    GameTuning t = Chain(c.videos);
    GameSave s = Owning(c.unlocked, 5);
    EXPECT_EQ(Popup_Weapon::SortOrder(t, s), c.order);
  }
}

// Videos already watched unlock a weapon whose predecessor is owned, as the
// shop opens; it then pages with the owned ones.
TEST(PopupWeaponRules, WatchedVideosUnlockOnTheSpot) {
  struct Case {
    int need, watched;
    bool previousOwned, unlocks;
  };
  for (const Case& c : {Case{2, 2, true, true}, Case{2, 3, true, true}, Case{2, 1, true, false},
                        Case{2, 2, false, false}, Case{0, 0, true, false}}) {
    SCOPED_TRACE(::testing::Message() << c.need << " " << c.watched << " " << c.previousOwned);
    GameTuning t = Chain({0, 0, c.need, 0});
    GameSave s = Owning(c.previousOwned ? std::vector<int>{0, 1, 3} : std::vector<int>{0, 3}, 4);
    s.listWeapon[2].amountVideAds = c.watched;
    DataLoader::idWeaponBest = 1;
    const std::vector<int> order = Popup_Weapon::SortOrder(t, s);
    EXPECT_EQ(s.listWeapon[2].isUnlock, c.unlocks);
    EXPECT_EQ(DataLoader::idWeaponBest, c.unlocks ? 2 : 1);
    if (c.unlocks) {
      EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    }
  }
  DataLoader::idWeaponBest = 0;
}

// The shop in the booted home screen, opened by its button.
class WeaponShop : public MatchScene {
 protected:
  void SetUp() override {
    MatchScene::SetUp();
    const GameTuning& t = GameContent::Catalogue();
    for (size_t i = 0; i < t.listWeapon.size(); ++i) {
      save.listWeapon.emplace_back(static_cast<int>(i), t.listWeapon[i].keyID,
                                   t.listWeapon[i].listSkin[0].listColor.size());
    }
    save.listWeapon[0].isUnlock = save.listWeapon[0].isBuy = true;
  }
  Popup_Weapon& Open() {
    EXPECT_TRUE(BootInto(FormUI::FormGamePlay_1, false));
    Seconds(1.2);
    EXPECT_TRUE(UiTest::Press("BtnWeapon"));
    Seconds(0.5);
    auto* shop = dynamic_cast<Popup_Weapon*>(gui()->popup_Weapon.get());
    EXPECT_TRUE(shop && shop->isOpened);
    return *shop;
  }
  GameSave& saved() const { return *DataLoader::gameSave; }
  static bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
  int Posts(const std::string& event, const std::string& also = "") const {
    std::ifstream in(folder / "data" / "analytics.jsonl");
    int n = 0;
    for (std::string l; std::getline(in, l);)
      n += l.find("\"" + event + "\"") != std::string::npos && l.find(also) != std::string::npos;
    return n;
  }
};

// Weapons 0 to 3 owned, so the tip points at weapon 4 (it can be had by
// video), which the shop opens on in skin 2; Hammer's two watched videos had
// already unlocked it when the shop opened.
TEST_F(WeaponShop, OpensOnTheTippedWeaponAndUnlocksWatchedVideos) {
  for (int n : {1, 3}) save.listWeapon[static_cast<size_t>(n)].isUnlock = true;
  save.listWeapon[2].amountVideAds = 2;  // Hammer needs 2
  Popup_Weapon& shop = Open();
  EXPECT_TRUE(saved().listWeapon[2].isUnlock);
  EXPECT_EQ(Posts("weapon_unlock", "\"Ads\""), 1);
  EXPECT_EQ(shop.idWeaponView, 4);
  EXPECT_EQ(shop.idWeapon_Skin, 2);
  EXPECT_EQ(shop.txt_NameWeapon->text, "SHURIKEN");
  EXPECT_TRUE(Shown(shop.obj_BtnVideoAds));
  EXPECT_EQ(shop.txt_AmountVideoAds->text, "0/3");
  EXPECT_EQ(shop.weaponMain->idWeapon, 4);
}

// Buying: refused with the predecessor locked, the gold counter flashed when
// short, and with both a purchase that equips the weapon in skin 2.
TEST_F(WeaponShop, BuyAlongTheChainWithThePointer) {
  save.gold = 250;
  Popup_Weapon& shop = Open();
  ASSERT_EQ(shop.idWeaponView, 0);  // no tip: Axe costs 300
  ASSERT_TRUE(UiTest::Press("BtnRight"));
  ASSERT_TRUE(UiTest::Press("BtnRight"));
  ASSERT_EQ(shop.idWeaponView, 2);
  EXPECT_EQ(shop.txt_UnlockByAds->text, "(Unlock Axe First)");
  saved().gold = 5000;
  ASSERT_TRUE(UiTest::Press("obj_BtnBuy"));
  EXPECT_EQ(saved().gold, 5000) << "the predecessor is locked";
  EXPECT_FALSE(saved().listWeapon[2].isBuy);

  ASSERT_TRUE(UiTest::Press("BtnLeft"));
  ASSERT_EQ(shop.idWeaponView, 1);
  saved().gold = 250;
  ASSERT_TRUE(UiTest::Press("obj_BtnBuy"));
  EXPECT_EQ(saved().gold, 250);
  EXPECT_FALSE(saved().listWeapon[1].isUnlock);
  EXPECT_TRUE(shop.twn_Alpha_Gold->enabled()) << "the gold counter flashes";

  saved().gold = 320;
  ASSERT_TRUE(UiTest::Press("obj_BtnBuy"));
  EXPECT_EQ(saved().gold, 20);
  EXPECT_TRUE(saved().listWeapon[1].isBuy);
  EXPECT_TRUE(saved().listWeapon[1].isUnlock);
  EXPECT_EQ(DataLoader::idWeaponBest, 1);
  EXPECT_EQ(saved().idWeapon, 1);
  EXPECT_EQ(saved().idSkin, 2);
  EXPECT_EQ(shop.txt_Select->text, "Equipped");
  EXPECT_FALSE(Shown(shop.obj_BtnBuy));
  EXPECT_EQ(Posts("weapon_unlock", "\"Gold\""), 1);
  EXPECT_EQ(Posts("weapon_purchase"), 1);
  EXPECT_EQ(gui()->formGamePlay->txt_Gold->text, "20");
  EXPECT_EQ(shop.txt_Gold->text, "20");

  // Closing re-arms the home character with it.
  ASSERT_TRUE(UiTest::Press("BtnClose"));
  Seconds(0.5);
  EXPECT_EQ(player()->idGun, 1);
}

// Painting works on skin 0 only; "Equipped" names the equipped weapon and
// skin alone; a drag across the preview pages like the arrows.
TEST_F(WeaponShop, PaintsTheCustomSkinAndEquips) {
  // Weapons 0 to 2 owned and Boomerang out of reach: no tip.
  save.listWeapon[1].isUnlock = save.listWeapon[2].isUnlock = true;
  save.idWeapon = 0;
  save.idSkin = 1;
  Popup_Weapon& shop = Open();
  ASSERT_EQ(shop.idWeapon_Skin, 1);
  EXPECT_EQ(shop.txt_Select->text, "Equipped");
  EXPECT_FALSE(Shown(shop.obj_TableColors));
  // Hidden palette: a swatch handed the press anyway changes nothing.
  const std::vector<Vector3> before = saved().listWeapon[0].listColor;
  shop.BtnChooseColor(*shop.list_ColorCustom[5]);
  EXPECT_EQ(saved().listWeapon[0].listColor, before);

  ASSERT_TRUE(UiTest::Press("Card_Skin_0"));
  EXPECT_EQ(shop.txt_Select->text, "Select");
  EXPECT_TRUE(Shown(shop.obj_TableColors));
  ASSERT_TRUE(UiTest::Press("Card_Slot_1"));
  EXPECT_EQ(shop.idWeapon_Color, 1);
  ASSERT_TRUE(UiTest::Press("Card_Color_5"));
  const Color c = gm()->listColors_SkinCustom[5];
  ASSERT_GT(saved().listWeapon[0].listColor.size(), 1u);
  EXPECT_EQ(saved().listWeapon[0].listColor[1], Vector3(c.r, c.g, c.b));
  EXPECT_EQ(shop.weaponMain->weapon()->listColor[1], c);

  // Skin 3 is locked: the video button replaces select.
  ASSERT_TRUE(UiTest::Press("Card_Skin_3"));
  EXPECT_FALSE(Shown(shop.obj_BtnSelect));
  EXPECT_TRUE(Shown(shop.obj_BtnUnlockSkin));

  const RectTransform& area = *shop.dragArea;
  const Vector2 from = *UiTest::ScreenCentre(area);
  platform->PressPointer(glm::vec2(from.x + 120, from.y));
  Frames(1);
  platform->MovePointer(glm::vec2(from.x - 120, from.y));
  Frames(1);
  platform->ReleasePointer();
  Frames(1);
  EXPECT_EQ(shop.idWeaponView, 1);
  EXPECT_EQ(shop.idWeapon_Skin, 2);
  EXPECT_EQ(shop.txt_Select->text, "Select");
  ASSERT_TRUE(UiTest::Press("obj_BtnSelect"));
  EXPECT_EQ(saved().idWeapon, 1);
  EXPECT_EQ(saved().idSkin, 2);
  EXPECT_FALSE(shop.isOpened);
}

}  // namespace
