// The rating prompt: the stars, the confirm button's two looks, both rating
// fields and the store page, pressed with the pointer on a home screen.

#include "game/ui/Popup_Rate.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UiTest.h"
#include "game/match/MatchRules.h"
#include "game/services/Settings.h"
#include "support/MatchScene.h"

namespace {

TEST(RateStorePage, TheIdentifierIsEscapedIntoTheStoresAddress) {
  Settings s;
  s.appIdentifier = "io.zandoro.arena";
  s.iosStoreId = "1000000000";
  EXPECT_EQ(Popup_Rate::StoreAddress(s, false), "https://play.google.com/store/apps/details?id=io.zandoro.arena");
  EXPECT_EQ(Popup_Rate::StoreAddress(s, true), "https://apps.apple.com/app/id1000000000");
  // Nothing in a setting can add a parameter or leave the address.
  s.appIdentifier = "io.z&x=1 #/../é";
  EXPECT_EQ(Popup_Rate::StoreAddress(s, false),
            "https://play.google.com/store/apps/details?id=io.z%26x%3D1%20%23%2F..%2F%C3%A9");
}

class RatePopup : public MatchScene {
 protected:
  Popup_Rate* popup() const { return dynamic_cast<Popup_Rate*>(gui()->popup_Rate.get()); }
  static bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
  int Lit() const {
    int n = 0;
    for (const Ref<Card_Star>& star : popup()->listStar) n += Shown(star->obj_StarOn);
    return n;
  }
};

TEST_F(RatePopup, StarsConfirmAndClose) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, false));
  // Past the home screen's first moments, when touches are held back.
  for (int i = 0; i < 600 && gui()->obj_BlockInput && gui()->obj_BlockInput->activeSelf(); ++i) engine->Step();
  struct Case {
    const char* what;
    int mode;
    int star;      // pressed, -1 for none
    bool confirm;  // else closed
    int starRate;
    int starRate_Zombie;
    int storeOpens;
  };
  for (const Case& c : {Case{"three stars", MatchRules::kRaroza, 2, true, 2, -1, 0},
                        Case{"five stars", MatchRules::kSurvival, 4, true, 4, 4, 1},
                        Case{"four stars in Dudire Dide", MatchRules::kDudireDide, 3, true, 3, 3, 1},
                        Case{"three stars in Dudire Dide", MatchRules::kDudireDide, 2, true, -1, 2, 0},
                        Case{"a star, then closed", MatchRules::kRaroza, 4, false, 0, -1, 0},
                        Case{"closed at once", MatchRules::kSurvival, -1, false, 0, -1, 0}}) {
    SCOPED_TRACE(c.what);
    GameSave& now = *DataLoader::gameSave;
    now.idMode = c.mode;
    now.starRate = now.starRate_Zombie = -1;
    const int opensBefore = platform->OpenAddressCount();
    gui()->ShowPopup_Rate();
    ASSERT_TRUE(popup() && popup()->isOpened);
    // Asked once is asked for good, whatever comes next.
    EXPECT_EQ(c.mode == MatchRules::kDudireDide ? now.starRate_Zombie : now.starRate, 0);
    EXPECT_EQ(Lit(), 0);
    EXPECT_TRUE(Shown(popup()->obj_BtnSureOff));
    EXPECT_FALSE(Shown(popup()->obj_BtnSureOn));
    EXPECT_FALSE(UiTest::Press("obj_BtnSureOn"));
    if (c.star >= 0) {
      // Trying a higher star first: the choice is the last one pressed.
      ASSERT_TRUE(UiTest::Press("Card_Star_" + std::to_string(c.star == 4 ? 0 : 4)));
      ASSERT_TRUE(UiTest::Press("Card_Star_" + std::to_string(c.star)));
      EXPECT_EQ(popup()->idStarRate, c.star);
      EXPECT_EQ(Lit(), c.star + 1);
      EXPECT_TRUE(Shown(popup()->obj_BtnSureOn));
      EXPECT_FALSE(Shown(popup()->obj_BtnSureOff));
    }
    ASSERT_TRUE(UiTest::Press(c.confirm ? "obj_BtnSureOn" : "BtnClose_Rate"));
    EXPECT_FALSE(popup()->isOpened);
    EXPECT_EQ(now.starRate, c.starRate);
    EXPECT_EQ(now.starRate_Zombie, c.starRate_Zombie);
    EXPECT_EQ(platform->OpenAddressCount() - opensBefore, c.storeOpens);
    if (c.storeOpens) {
      EXPECT_EQ(platform->LastOpenedAddress(), Popup_Rate::StoreAddress(Settings::Current(), false));
    }
    // Written, not only changed in memory.
    const std::optional<GameSave> stored = GameSave::FromJson(prefs->GetString(DataLoader::SaveKey, ""));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->starRate, c.starRate);
    EXPECT_EQ(stored->starRate_Zombie, c.starRate_Zombie);
  }
}

}  // namespace
