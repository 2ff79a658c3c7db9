// The skin offer on the home screen: when it opens, what it offers, its two
// buttons in time, and what a watched video grants, pressed with the pointer
// over the house ad network.

#include "game/ui/Popup_Offer.h"

#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/UiTest.h"
#include "game/characters/CharacterModel.h"
#include "game/data/Data_CharSkin.h"
#include "support/MatchScene.h"
#include "support/QuickHouseAds.h"

namespace {

// A weapon with only three skins has no skin 3 or 4 to offer.
TEST(OfferRules, WeaponSkinCandidatesNeedTheSkin) {
  struct Case {
    size_t skins;
    std::vector<int> unlocked;
    bool offered;
  };
  for (const Case& c : {Case{3, {0, 1, 2}, false}, Case{5, {0, 1, 2, 3, 4}, false}, Case{5, {0, 1, 2, 3}, true}}) {
    GameTuning tuning;
    tuning.listWeapon.resize(1);
    tuning.listWeapon[0].listSkin.resize(c.skins);
    GameSave save;
    save.listWeapon.resize(1);
    save.listWeapon[0].listUnlock = c.unlocked;
    EXPECT_EQ(GUIManager::ChooseOffer(tuning, save).has_value(), c.offered) << c.skins;
  }
}

constexpr int kPartyHat = 6;  // a hat lent by one video in the shipped catalogue

class Offer : public MatchScene {
 protected:
  void SetUp() override {
    MatchScene::SetUp();
    UseQuickHouseAds();
    save.amountClick_BtnPlay = 1;
  }
  // The home screen with only `charSkin` left to offer (none: -1), or with
  // the worn weapon's skin 4 as well.
  bool Home(int charSkin, bool weaponSkin = false) {
    if (!BootInto(FormUI::FormGamePlay_1, false)) return false;
    GameSave& s = saved();
    for (CharSkin_Save& r : s.listCharSkin) r.isUnlock = r.id != charSkin;
    s.listWeapon[static_cast<size_t>(s.idWeapon)].listUnlock =
        weaponSkin ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{0, 1, 2, 3, 4};
    Seconds(1.5);
    return true;
  }
  // The home screen's check, as when it refreshes the rank.
  void Check(float clock) {
    gm()->timeOffer = clock;
    gui()->formGamePlay->Reload_Rank();
  }
  Popup_Offer* offer() const { return dynamic_cast<Popup_Offer*>(gui()->popup_Offer.get()); }
  bool Open() const { return offer() && offer()->isOpened; }
  GameSave& saved() const { return *DataLoader::gameSave; }
  static bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
  // Watches the offered video to its end and closes it.
  void WatchVideo() {
    Seconds(1.0);  // a video loaded
    ASSERT_TRUE(UiTest::Press("obj_BtnVideoAds"));
    EXPECT_FALSE(Open()) << "the offer closes at once";
    Seconds(2.3);
    ASSERT_TRUE(UiTest::Press("BtnCloseAd"));
    Seconds(0.5);
  }
};

TEST_F(Offer, OpensAfterTwoMinutesOnceThereIsSomethingToOffer) {
  ASSERT_TRUE(Home(-1));
  Check(121.0f);
  EXPECT_FALSE(Open()) << "nothing left to offer";
  EXPECT_EQ(gm()->timeOffer, 0.0f);

  saved().listCharSkin[kPartyHat].isUnlock = false;
  Check(119.0f);
  EXPECT_FALSE(Open()) << "not yet two minutes";
  saved().amountClick_BtnPlay = 0;
  Check(121.0f);
  EXPECT_FALSE(Open()) << "play never pressed";
  saved().amountClick_BtnPlay = 1;
  Check(121.0f);
  ASSERT_TRUE(Open());
  EXPECT_FALSE(offer()->isSkinWeapon);
  EXPECT_EQ(offer()->idCharSkin, kPartyHat);
  EXPECT_EQ(offer()->txt_Des->text, "5% Range");
  EXPECT_FALSE(player()->characterModel->gameObject().activeSelf()) << "the home character steps aside";
}

TEST_F(Offer, TheWayOutComesAfterTwoSeconds) {
  ASSERT_TRUE(Home(kPartyHat));
  Check(121.0f);
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Shown(offer()->obj_BtnVideoAds));
  EXPECT_FALSE(Shown(offer()->obj_BtnLoseIt));
  Seconds(1.9);
  EXPECT_FALSE(Shown(offer()->obj_BtnLoseIt));
  Seconds(0.2);
  EXPECT_TRUE(Shown(offer()->obj_BtnLoseIt));
  ASSERT_TRUE(UiTest::Press("obj_BtnLoseIt"));
  EXPECT_FALSE(Open());
  EXPECT_FALSE(saved().listCharSkin[kPartyHat].isUnlock);
  EXPECT_TRUE(player()->characterModel->gameObject().activeSelf());
}

// A skin of one video is lent; one of two counts the video and stays locked.
class OfferVideos : public Offer, public ::testing::WithParamInterface<int> {};

TEST_P(OfferVideos, AVideoLendsTheSkinOrCountsTowardsIt) {
  const int videos = GetParam();
  ASSERT_TRUE(Home(kPartyHat));
  gm()->listCharSkin[kPartyHat].amountVideoAds = videos;
  Check(121.0f);
  ASSERT_TRUE(Open());
  WatchVideo();
  const CharSkin_Save& party = saved().listCharSkin[kPartyHat];
  EXPECT_EQ(party.amountVideAds, 1);
  EXPECT_EQ(saved().amountVideo, 1);
  EXPECT_EQ(party.isUnlock, videos == 1);
  EXPECT_EQ(saved().idCharSkin, videos == 1 ? kPartyHat : 0);
  // Worn on the home character either way.
  EXPECT_TRUE(player()->characterModel->listSkinModel[static_cast<size_t>(CharSkin_Skeleton::Head)].obj_3D);
}

INSTANTIATE_TEST_SUITE_P(OneOrTwo, OfferVideos, ::testing::Values(1, 2));

TEST_F(Offer, AVideoUnlocksAndEquipsTheWeaponSkin) {
  ASSERT_TRUE(Home(-1, true));
  Check(121.0f);
  ASSERT_TRUE(Open());
  ASSERT_TRUE(offer()->isSkinWeapon);
  EXPECT_EQ(offer()->idWeapon_Skin, 4);
  const int weapon = saved().idWeapon;
  WatchVideo();
  const std::vector<int>& unlocked = saved().listWeapon[static_cast<size_t>(weapon)].listUnlock;
  EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), 4), unlocked.end());
  EXPECT_EQ(saved().idSkin, 4);
  EXPECT_EQ(player()->idSkin, 4);
}

}  // namespace
