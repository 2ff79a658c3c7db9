/*
 * Tests how DataLoader reads the stored save record, merges it with the catalogues, mends what
 * does not fit and writes it back. A test puts a record in the prefs store under "GameSave",
 * starts the loader with LoadData or Restart, then looks at the live record, the stored text, the
 * tuning and the captured log. The loader keeps its state in statics and ignores a second load in
 * the same run, so a new start needs a Reset first. The tuning is both input and output, since
 * saved colours are copied into it.
 */
#include "game/data/DataLoader.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/PrefsStore.h"
#include "game/data/GameTuning.h"
#include "support/HeadlessEngine.h"

namespace {

const Color kAuthored(0.2f, 0.3f, 0.4f, 0.5f);  // not opaque, so a copy that keeps alpha shows

// Weapon i has key "w<i>", name "Weapon <i>" and colors[i] colours on skin 0.
// Skins 21 and up are colour sets keyed "set<i - 20>" (32 is "set12", 34 "set14").
GameTuning MakeTuning(std::vector<size_t> colors, int skins) {
  GameTuning tuning;
  for (size_t i = 0; i < colors.size(); ++i) {
    WeaponData weapon;
    weapon.keyID = "w" + std::to_string(i);
    weapon.nameWeapon = "Weapon " + std::to_string(i);
    WeaponSkinData skin0;
    skin0.listColor.assign(colors[i], kAuthored);
    // Two skins for each weapon, because a new record starts with idSkin 1 and that index has to
    // exist. The second has no colours of its own.
    weapon.listSkin = {skin0, WeaponSkinData{}};
    tuning.listWeapon.push_back(weapon);
  }
  for (int i = 0; i < skins; ++i) {
    Data_CharSkin skin;
    skin.keyID = i >= 21 ? "set" + std::to_string(i - 20) : "skin" + std::to_string(i);
    skin.nameCharSkin = "Skin " + std::to_string(i);
    // Sets count palette entries from 0, so skin 21 gets 0 and skin 34 gets 13. The -1 marks a
    // skin that is no colour set, which keeps it out of the offer queue.
    skin.idMaterial = i >= 21 ? i - 21 : -1;
    tuning.listCharSkin.push_back(skin);
  }
  return tuning;
}

// Takes the place of the analytics service: it notes what the loader reports and can be told to
// fail.
class FakeReporter : public SessionReporter {
 public:
  void post_event_start_session(int playTime, int material, const std::string& weapon, int skin) override {
    // One string per post in the order play time, material, weapon name, skin, so a whole report
    // compares in one go, as in "0,0,Weapon 0,1".
    posts.push_back(std::to_string(playTime) + "," + std::to_string(material) + "," + weapon + "," +
                    std::to_string(skin));
  }
  void OnSetUserProperty() override {
    // Counted before the throw, so a test can tell a call that failed from one that was not made.
    ++properties;
    if (failProperties) throw std::runtime_error("analytics down");
  }
  std::vector<std::string> posts;
  int properties = 0;
  bool failProperties = false;
};

// Gives each test a store on disk, a fixed device id and clock, and a log it can search.
// DataLoader, the current store and the log sink are global, so whatever SetUp installs TearDown
// has to take out again.
class DataLoaderTest : public HeadlessEngine {
 protected:
  void SetUp() override {
    // Has to come first: the platform and folder used below belong to the base fixture.
    HeadlessEngine::SetUp();
    // The old sink is kept for TearDown. The text arrives as a string_view and is copied, because
    // the view need not outlive the call.
    oldSink_ =
        Log::SetSink([this](LogLevel level, std::string_view text) { logs.emplace_back(level, std::string(text)); });
    platform->SetDeviceIdentifier("dev-1");
    // The names of texts kept aside carry this moment: 2024-03-05 09:07:02 becomes 20240305-090702
    // in the keys checked below.
    platform->SetLocalNow(DateTime(2024, 3, 5, 9, 7, 2));
    OpenStore();
    // Clears what an earlier test may have left in the statics; otherwise the first LoadData here
    // could count as a repeated one.
    DataLoader::Reset();
  }

  void TearDown() override {
    DataLoader::Reset();
    // Points at a local of the test body, which is already gone by now.
    DataLoader::reporter = nullptr;
    // Withdrawn before the store is destroyed, so the global pointer does not outlive its object.
    PrefsStore::SetCurrent(nullptr);
    prefs.reset();
    // The sink captures this fixture, so it has to be replaced before the fixture is destroyed.
    Log::SetSink(std::move(oldSink_));
    HeadlessEngine::TearDown();
  }

  // A fresh store object on the same file, as a new run of the app opens it.
  void OpenStore() {
    PrefsStore::SetCurrent(nullptr);
    // Without this the new store would be built while the old one on the same file was still
    // alive.
    prefs.reset();
    prefs = std::make_unique<PrefsStore>(folder / "data" / "prefs.json");
    PrefsStore::SetCurrent(prefs.get());
  }

  // The app quits and starts again at `now` with `tuning`.
  void Restart(DateTime now, GameTuning& tuning) {
    // The order matters: Reset makes the loader willing to load again, the store is reopened from
    // the file, and the clock is set before LoadData compares it with the saved time.
    DataLoader::Reset();
    OpenStore();
    platform->SetLocalNow(now);
    DataLoader::LoadData(tuning);
  }

  // Puts `save` in the store as an earlier run left it.
  void Store(const GameSave& save) {
    prefs->SetString("GameSave", save.ToJson());
    // Written to disk because Restart opens a new store object on the file. A failed ASSERT in a
    // helper leaves just the helper, so the test is marked as failed but runs on.
    ASSERT_TRUE(prefs->Save());
  }

  // Reads from the open store object; to prove that a text reached the file, call OpenStore first.
  std::string Stored() const { return prefs->GetString("GameSave"); }

  // Counts lines of exactly this level that contain the text. Expecting 1 also catches a message
  // logged twice, and expecting 0 proves silence.
  int Logged(LogLevel level, const std::string& text) const {
    return static_cast<int>(std::count_if(logs.begin(), logs.end(), [&](const auto& line) {
      return line.first == level && line.second.find(text) != std::string::npos;
    }));
  }

  // Valid after a load; before one there is no record to dereference.
  GameSave& Save() { return *DataLoader::gameSave; }

  std::unique_ptr<PrefsStore> prefs;
  std::vector<std::pair<LogLevel, std::string>> logs;

 private:
  Log::Sink oldSink_;
};

// Pins the stored text of a new record character by character, key order included, so adding,
// renaming or moving a field of the save shows up here.
TEST_F(DataLoaderTest, FirstStartWritesTheWholeNewRecord) {
  GameTuning tuning = MakeTuning({1, 2}, 3);
  FakeReporter reporter;
  // The reporter throws during this load, yet the record must still be complete and stored.
  reporter.failProperties = true;
  DataLoader::reporter = &reporter;
  DataLoader::LoadData(tuning);

  const std::string now = "05/03/2024 09:07:02";
  // Two parts are derived. timeOfflineEarning lies two hours before the start, 09:07:02 giving
  // 07:07:02, and each weapon gets as many zero colours as skin 0 has in the catalogue, here one
  // and two. The first weapon and the first skin start out owned.
  const std::string expected =
      R"({"user_id":"dev-1","user_name":"You","version":")" ZANDORO_VERSION
      R"(","isNew":true,"starRate":-1,"starRate_Zombie":-1,"isSound":true,"isTutCompleted":false,)"
      R"("timeInstall":")" +
      now + R"(","timeCompletedTutorial":")" + now + R"(","time":")" + now + R"(","timeQuit":")" + now +
      R"(","timeOfflineEarning":"05/03/2024 07:07:02","timeShowInter":")" + now +
      R"(","amountClick_BtnPlay":0,"playTime":0,"playTime_Session":0,"playTime_ZombieCity":0,)"
      R"("daysPlayed":1,"sessionCount":0,"secondsPlayed":0,"amountInter":0,"amountVideo":0,)"
      R"("amountSkinOffer":1,"sttSkinOffer":0,"amountKill_Offer":0,"timeOffer":0,"listSkinOffer":[],)"
      R"("idMode":1,"idMode_old":1,"zombie_level":0,"zombie_level_old":0,"idAbility_Cur":6,)"
      R"("idAbility_Cur_1":6,"idAbility_Cur_2":11,"unlockZombieCity":false,"updateProperty":[0,0,0,0],)"
      R"("gameMode":[{"id":0,"name":"Raroza VI","bestCore":0,"top":9,"idMap":2},)"
      R"({"id":1,"name":"Survival","bestCore":0,"top":49,"idMap":0},)"
      R"({"id":2,"name":"Dudire Dide","bestCore":0,"top":999,"idMap":0}],)"
      R"("gold":0,"goldIcrease":0,"idMaterial":0,"rank":0,"exp":0,"idWeapon":0,"idSkin":1,)"
      R"("listWeapon":[{"id":0,"keyID":"w0","isUnlock":true,"isBuy":true,"amountVideAds":0,)"
      R"("listColor":[{"x":0.0,"y":0.0,"z":0.0}],"listUnlock":[0,1,2]},)"
      R"({"id":1,"keyID":"w1","isUnlock":false,"isBuy":false,"amountVideAds":0,)"
      R"("listColor":[{"x":0.0,"y":0.0,"z":0.0},{"x":0.0,"y":0.0,"z":0.0}],"listUnlock":[0,1,2]}],)"
      R"("idCharSkin":0,"listCharSkin":[)"
      R"({"id":0,"keyID":"skin0","isUnlock":true,"isBuy":true,"amountVideAds":0,"play1Game_Unlock1Time":false},)"
      R"({"id":1,"keyID":"skin1","isUnlock":false,"isBuy":false,"amountVideAds":0,"play1Game_Unlock1Time":false},)"
      R"({"id":2,"keyID":"skin2","isUnlock":false,"isBuy":false,"amountVideAds":0,"play1Game_Unlock1Time":false}]})";

  EXPECT_TRUE(DataLoader::isLoaded);
  EXPECT_EQ(Stored(), expected);
  OpenStore();  // it reached the file
  EXPECT_EQ(Stored(), expected);
  EXPECT_EQ(prefs->GetInt("Vibrate"), 1);
  EXPECT_EQ(reporter.posts, std::vector<std::string>{"0,0,Weapon 0,1"});
  EXPECT_EQ(reporter.properties, 1);
  // The exception was caught inside the load and logged once.
  EXPECT_EQ(Logged(LogLevel::Error, "Lỗi FireBaseManager.me.OnSetUserProperty"), 1);

  // A second request in the same run does nothing.
  DataLoader::LoadData(tuning);
  // Still one post, so the repeated call did not count as another session.
  EXPECT_EQ(reporter.posts.size(), 1u);
}

// Each start adds a session, while a day is added only when the calendar date has moved forward
// since the stored time.
TEST_F(DataLoaderTest, LaterStartsCountSessionsAndCalendarDays) {
  struct Case {
    DateTime last;
    DateTime now;
    int newDays;
  };
  // The second row spans two minutes but crosses midnight, so it counts. The fourth spans two
  // dates, as 2024 has a 29 February, and still adds 1: days played are counted, not days elapsed.
  const Case cases[] = {
      {DateTime(2024, 3, 5, 8, 0, 0), DateTime(2024, 3, 5, 23, 59, 59), 0},
      {DateTime(2024, 3, 5, 23, 59, 0), DateTime(2024, 3, 6, 0, 1, 0), 1},
      {DateTime(2023, 12, 31, 22, 0, 0), DateTime(2024, 1, 1, 8, 0, 0), 1},
      {DateTime(2024, 2, 28, 12, 0, 0), DateTime(2024, 3, 1, 12, 0, 0), 1},
      {DateTime(2024, 3, 6, 12, 0, 0), DateTime(2024, 3, 5, 12, 0, 0), 0},  // clock set back
  };
  GameTuning tuning = MakeTuning({1}, 1);
  for (const Case& c : cases) {
    GameSave old;
    old.isNew = false;
    old.time = c.last.ToString();
    old.daysPlayed = 3;
    old.sessionCount = 4;
    Store(old);
    prefs->SetInt("Vibrate", 0);
    Restart(c.now, tuning);
    SCOPED_TRACE(c.last.ToString() + " -> " + c.now.ToString());
    EXPECT_EQ(Save().sessionCount, 5);
    EXPECT_EQ(Save().daysPlayed, 3 + c.newDays);
    // The stored time moves along with the day count and otherwise stays, so the comparison runs
    // from the last counted day. On the row with the clock set back the later date is kept.
    EXPECT_EQ(Save().time, c.newDays ? c.now.ToString() : c.last.ToString());
    EXPECT_EQ(prefs->GetInt("Vibrate"), 0);  // only a new save turns it on
  }

  // Counters already at the top stay there.
  GameSave old;
  old.isNew = false;
  old.time = DateTime(2024, 3, 5, 8, 0, 0).ToString();
  // One more step would overflow a signed int, which is undefined behaviour in C++.
  old.daysPlayed = old.sessionCount = std::numeric_limits<int>::max();
  Store(old);
  // A start on the next day, so both counters would have been raised.
  Restart(DateTime(2024, 3, 6, 8, 0, 0), tuning);
  EXPECT_EQ(Save().sessionCount, std::numeric_limits<int>::max());
  EXPECT_EQ(Save().daysPlayed, std::numeric_limits<int>::max());
}

// The saved colours are copied over skin 0 of the catalogue, weapon by weapon, and the copying
// ends for good at the first saved list that is too short.
TEST_F(DataLoaderTest, SavedColoursReachTheCatalogueUntilAListIsShort) {
  GameTuning tuning = MakeTuning({1, 2, 1}, 1);
  GameSave old;
  old.isNew = false;
  for (int i = 0; i < 3; ++i) old.listWeapon.push_back(Weapon_Save(i, "w" + std::to_string(i), 1));
  old.listWeapon[0].listColor = {Vector3(1.0f, 0.5f, 0.0f)};
  old.listWeapon[1].listColor = {Vector3(0.25f, 0.25f, 0.25f)};  // catalogue now has two colours
  old.listWeapon[2].listColor = {Vector3(0.75f, 0.75f, 0.75f)};
  Store(old);
  Restart(DateTime(2024, 3, 5, 10, 0, 0), tuning);

  EXPECT_NE(Stored().find(R"("listColor":[{"x":1.0,"y":0.5,"z":0.0}])"), std::string::npos);
  // A saved colour has three components and no alpha, so the result is opaque although the
  // catalogue entry had 0.5.
  EXPECT_EQ(tuning.listWeapon[0].listSkin[0].listColor[0], Color(1.0f, 0.5f, 0.0f, 1.0f));
  // The copy stops at the short list: its first colour went over, nothing after it.
  EXPECT_EQ(tuning.listWeapon[1].listSkin[0].listColor[0], Color(0.25f, 0.25f, 0.25f, 1.0f));
  EXPECT_EQ(tuning.listWeapon[1].listSkin[0].listColor[1], kAuthored);
  // Weapon 2 has a list of the right length but comes after the short one, so its catalogue colour
  // stays.
  EXPECT_EQ(tuning.listWeapon[2].listSkin[0].listColor[0], kAuthored);
  EXPECT_EQ(Logged(LogLevel::Error, "?"), 1);
  // The short list costs some colours, not the load.
  EXPECT_TRUE(DataLoader::isLoaded);
  EXPECT_EQ(Save().listWeapon[1].listColor.size(), 1u);  // the stored list is kept as it was
}

// Stored ownership is matched to the catalogue by keyID and not by position, while the equipped
// indexes are taken as numbers. The save below is filled for three weapons and three skins, then
// loaded against a changed catalogue.
TEST_F(DataLoaderTest, OwnershipFollowsTheKeyWhenTheCatalogueChanges) {
  GameSave old;
  old.isNew = false;
  old.idWeapon = 2;
  // Far beyond the three skins of this catalogue, to see it fall back to 0.
  old.idCharSkin = 40;
  // Two of the three modes are stored; the third has to come from the defaults. The last argument
  // is the map, and 5 is out of place for the first mode.
  old.gameMode = {GameMode_Save(0, "Raroza VI", 7, 1, 5), GameMode_Save(1, "Survival", 30, 4, 1)};
  for (int i = 0; i < 3; ++i) old.listWeapon.push_back(Weapon_Save(i, "w" + std::to_string(i), 1));
  old.listWeapon[0].isUnlock = old.listWeapon[0].isBuy = false;  // the free weapon is owned whatever is stored
  old.listWeapon[0].listUnlock.clear();                          // an empty list does not replace the default
  old.listWeapon[1].isUnlock = old.listWeapon[1].isBuy = true;
  old.listWeapon[2].isUnlock = true;
  old.listWeapon[2].isBuy = true;
  old.listWeapon[2].listColor = {Vector3(0.5f, 0.5f, 1.0f)};
  old.listWeapon[2].listUnlock = {0, 4};
  Weapon_Save later = old.listWeapon[2];  // a repeated key: the last one wins
  // Sets the repeated record apart from the first one for w2, so the 3 found after the load shows
  // which of them was used.
  later.amountVideAds = 3;
  old.listWeapon.push_back(later);
  for (int i = 0; i < 3; ++i) old.listCharSkin.push_back(CharSkin_Save(i, "skin" + std::to_string(i)));
  old.listCharSkin[2].isUnlock = old.listCharSkin[2].isBuy = true;
  old.listCharSkin[2].amountVideAds = 2;
  old.listCharSkin[2].play1Game_Unlock1Time = true;
  old.listCharSkin[0].isUnlock = old.listCharSkin[0].isBuy = false;
  Store(old);

  // w1 removed, w2 moved up, w3 added; skins 1 and 2 swapped.
  GameTuning tuning = MakeTuning({1, 1, 1}, 3);
  tuning.listWeapon[1].keyID = "w2";
  tuning.listWeapon[2].keyID = "w3";
  // Swaps whole entries, so the key "skin2" now stands at position 1 and its ownership should turn
  // up there.
  std::swap(tuning.listCharSkin[1], tuning.listCharSkin[2]);
  Restart(DateTime(2024, 3, 5, 10, 0, 0), tuning);

  const std::vector<Weapon_Save>& weapons = Save().listWeapon;
  ASSERT_EQ(weapons.size(), 3u);
  EXPECT_TRUE(weapons[0].isUnlock && weapons[0].isBuy);
  EXPECT_EQ(weapons[0].listUnlock, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(weapons[1].keyID, "w2");
  // The id is renewed to the position in the present catalogue, while the key stays.
  EXPECT_EQ(weapons[1].id, 1);
  EXPECT_TRUE(weapons[1].isUnlock);
  EXPECT_FALSE(weapons[1].isBuy);  // a gold purchase is not carried over
  EXPECT_EQ(weapons[1].amountVideAds, 3);
  EXPECT_EQ(weapons[1].listUnlock, (std::vector<int>{0, 4}));
  EXPECT_EQ(tuning.listWeapon[1].listSkin[0].listColor[0], Color(0.5f, 0.5f, 1.0f, 1.0f));
  EXPECT_EQ(weapons[2].keyID, "w3");
  EXPECT_FALSE(weapons[2].isUnlock);
  EXPECT_EQ(weapons[2].listUnlock, (std::vector<int>{0, 1, 2}));
  // Positions 0 and 1 are unlocked and w3 at position 2 is not, so 1 is the best.
  EXPECT_EQ(DataLoader::idWeaponBest, 1);
  EXPECT_EQ(Save().idWeapon, 2);  // an index: not remapped

  const std::vector<CharSkin_Save>& skins = Save().listCharSkin;
  ASSERT_EQ(skins.size(), 3u);
  EXPECT_EQ(skins[1].keyID, "skin2");
  EXPECT_TRUE(skins[1].isBuy);
  EXPECT_EQ(skins[1].amountVideAds, 2);
  EXPECT_TRUE(skins[1].play1Game_Unlock1Time);
  EXPECT_TRUE(skins[0].isUnlock && skins[0].isBuy);
  EXPECT_FALSE(skins[2].isUnlock);
  EXPECT_EQ(Save().idCharSkin, 0);  // out of range

  // A mode absent from the save is added with its default values, here a top of 999.
  ASSERT_EQ(Save().gameMode.size(), 3u);
  EXPECT_EQ(Save().gameMode[0].idMap, 2);  // Raroza VI has one map
  EXPECT_EQ(Save().gameMode[0].bestCore, 7);
  EXPECT_EQ(Save().gameMode[1].idMap, 1);
  EXPECT_EQ(Save().gameMode[1].top, 4);
  EXPECT_EQ(Save().gameMode[2].top, 999);
}

// Ownership of two skins is passed on: 32 with key "set12" to 29, and 34 with key "set14" to 24.
// In the expected results the new skin counts as bought even where the old one was lent.
TEST_F(DataLoaderTest, MovedSkinsPassTheirOwnershipOn) {
  struct Case {
    const char* name;
    int skins;  // catalogue size
    int equipped;
    int owned;    // stored skin index, -1 none
    bool bought;  // bought for good, or only lent
    const char* ownedKey;
    int expectEquipped;
    std::vector<int> expectOwned;  // bought and unlocked besides 0
  };
  // A lent skin that is worn moves the wearer to the new one, while a bought one stays in use and
  // both are owned. With 30 skins position 34 no longer exists, so wearing it is enough to receive
  // 24. In the last row the key at 32 is not "set12", so nothing is passed on.
  const Case cases[] = {
      {"lent 32 worn", 35, 32, 32, false, "set12", 29, {29}},
      {"bought 32 kept", 35, 0, 32, true, "set12", 0, {29, 32}},
      {"bought 34 worn", 35, 34, 34, true, "set14", 34, {24, 34}},
      {"worn 34 gone", 30, 34, -1, false, "", 24, {24}},
      {"other skin at 32", 35, 0, 32, true, "set99", 0, {32}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameTuning tuning = MakeTuning({1}, c.skins);
    // Catalogue and save get the same key, so the stored ownership also finds its own entry by
    // key.
    if (c.owned >= 0) tuning.listCharSkin[c.owned].keyID = c.ownedKey;
    GameSave old;
    old.isNew = false;
    old.idCharSkin = c.equipped;
    if (c.owned >= 0) {
      CharSkin_Save skin(c.owned, c.ownedKey);
      skin.isUnlock = true;
      skin.isBuy = c.bought;
      old.listCharSkin.push_back(skin);
    }
    Store(old);
    Restart(DateTime(2024, 3, 5, 10, 0, 0), tuning);
    EXPECT_EQ(Save().idCharSkin, c.expectEquipped);
    std::vector<int> owned;
    for (const CharSkin_Save& skin : Save().listCharSkin) {
      // Skin 0 is left out because it is owned in every save. Requiring both flags leaves out a
      // skin that is merely lent.
      if (skin.id != 0 && skin.isBuy && skin.isUnlock) owned.push_back(skin.id);
    }
    EXPECT_EQ(owned, c.expectOwned);
  }
}

TEST_F(DataLoaderTest, OfferQueueStartsWithThreeSetsAndLaterGrows) {
  // The queue is shuffled, so the seed is fixed to make this run repeatable.
  Random::InitState(7);
  GameTuning tuning = MakeTuning({1}, 35);
  DataLoader::LoadData(tuning);
  const std::vector<int> queue = *Save().listSkinOffer;
  // With 35 skins the colour sets are 21 to 34, which makes 14.
  ASSERT_EQ(queue.size(), 14u);
  // Three sets stand at the front in a fixed order, and the shuffle concerns the other eleven.
  EXPECT_EQ(std::vector<int>(queue.begin(), queue.begin() + 3), (std::vector<int>{22, 25, 29}));
  std::set<int> all(queue.begin(), queue.end());
  // 14 distinct values, with 21 as the lowest and 34 as the highest, mean that each set occurs
  // exactly once.
  EXPECT_EQ(all.size(), 14u);
  EXPECT_EQ(*all.begin(), 21);
  EXPECT_EQ(*all.rbegin(), 34);

  // The same seed shuffles the same way.
  Random::InitState(7);
  DataLoader::Reset();
  // An empty store makes the next load a first start again, so the queue is built anew and not
  // read back.
  prefs->DeleteAll();
  DataLoader::LoadData(tuning);
  EXPECT_EQ(*Save().listSkinOffer, queue);

  // An older save keeps its queue and gets the new colour set at the end.
  GameSave old;
  old.isNew = false;
  old.listSkinOffer = std::vector<int>{25, 21};
  Store(old);
  GameTuning grown = MakeTuning({1}, 41);
  // Skins 35 to 39 are made plain, so of the added skins 40 alone is a colour set and belongs in
  // the queue.
  for (int i = 35; i < 40; ++i) grown.listCharSkin[i].idMaterial = -1;
  Restart(DateTime(2024, 3, 6, 10, 0, 0), grown);
  std::vector<int> expected{25, 21};
  // Sets that the old queue lacked follow in catalogue order without a shuffle: 22, 23, 24, 26 and
  // so on up to 34, then 40.
  for (int i = 22; i <= 34; ++i) {
    if (i != 25) expected.push_back(i);
  }
  expected.push_back(40);
  EXPECT_EQ(*Save().listSkinOffer, expected);
}

// Text that cannot be read as a record is stored under a dated key before a new record takes its
// place.
TEST_F(DataLoaderTest, DamagedStoredTextIsKeptAside) {
  GameTuning tuning = MakeTuning({1}, 1);
  // Cut off before the closing brace, as an interrupted write might leave it.
  prefs->SetString("GameSave", "{\"gold\":5");
  DataLoader::LoadData(tuning);
  EXPECT_EQ(prefs->GetString("GameSave.damaged-20240305-090702"), "{\"gold\":5");
  // The load went on with a new record instead of failing.
  EXPECT_TRUE(Save().isNew);
  EXPECT_EQ(Logged(LogLevel::Error, "GameSave.damaged-20240305-090702"), 1);

  // JSON that is not an object, in the same second: a key of its own.
  prefs->SetString("GameSave", "[1,2]");
  Restart(DateTime(2024, 3, 5, 9, 7, 2), tuning);
  // The clock has not moved, so the dated name is taken and a counter is added; the next line
  // checks that the first text was not overwritten.
  EXPECT_EQ(prefs->GetString("GameSave.damaged-20240305-090702-2"), "[1,2]");
  EXPECT_EQ(prefs->GetString("GameSave.damaged-20240305-090702"), "{\"gold\":5");
  // The main key holds a readable record again after the load.
  EXPECT_TRUE(GameSave::FromJson(Stored()));

  // A number where the record belongs is kept as a number.
  prefs->SetInt("GameSave", 3);
  Restart(DateTime(2024, 3, 5, 9, 7, 2), tuning);
  // The third text of the same second gets -3, and the value keeps its type.
  EXPECT_EQ(prefs->GetInt("GameSave.damaged-20240305-090702-3"), 3);
  EXPECT_TRUE(GameSave::FromJson(Stored()));
}

TEST_F(DataLoaderTest, ValuesThatCannotBeReadKeepTheWholeTextAside) {
  GameTuning tuning = MakeTuning({1}, 1);
  // Written back after the load, these would be gone for good.
  const std::string text = R"({"isNew":false,"rank":3,"gold":"500","listWeapon":{"w0":1}})";
  prefs->SetString("GameSave", text);
  DataLoader::LoadData(tuning);
  // Fields that can be read are used; gold arrives as text and falls back to 0.
  EXPECT_EQ(Save().rank, 3);
  EXPECT_EQ(Save().gold, 0);
  EXPECT_EQ(prefs->GetString("GameSave.damaged-20240305-090702"), text);
  EXPECT_EQ(Logged(LogLevel::Error, "kept the whole text as \"GameSave.damaged-20240305-090702\""), 1);

  // An older record that merely lacks keys, or has some this release does
  // not know, is read whole: nothing to keep.
  prefs->SetString("GameSave", R"({"isNew":false,"rank":4,"gold":7,"oldCounter":2})");
  Restart(DateTime(2024, 3, 5, 9, 7, 2), tuning);
  EXPECT_EQ(Save().rank, 4);
  // Missing keys and unknown ones are no reason to keep a copy, so the counter did not advance.
  EXPECT_FALSE(prefs->HasKey("GameSave.damaged-20240305-090702-2"));
}

// A hand-edited or older save may point past the catalogues; the game would
// index out of its arrays later, so the load brings it back and keeps the text.
TEST_F(DataLoaderTest, IndicesOutsideTheCataloguesAreBroughtBack) {
  GameTuning tuning = MakeTuning({1, 2}, 3);
  // The tables are filled just to give the load its limits. Ten ranks allow 0 to 9, two cities of
  // five days allow zombie levels 0 to 9, and three upgrade values allow property levels 0 to 2.
  tuning.listMap.resize(3);
  tuning.listColorsChar.resize(12);
  tuning.amountExp_NextRank.assign(10, 100);
  tuning.sprite_Ranks.assign(10, "rank");
  tuning.listAbility.resize(18);
  tuning.listDataLevel.resize(2);
  tuning.listProperty.resize(4);
  for (auto& property : tuning.listProperty) property.valueUpgrade = {1, 2, 3};
  const std::string text =
      R"({"isNew":false,"idMode":99,"idMode_old":2,"idWeapon":1,"idSkin":9,"idMaterial":-2,"rank":50,)"
      R"("zombie_level":9999,"zombie_level_old":-4,"idAbility_Cur":40,"updateProperty":[9,-1,2,0],)"
      R"("gameMode":[{"id":0,"name":"Raroza VI","bestCore":0,"top":9,"idMap":2},)"
      R"({"id":1,"name":"Survival","bestCore":3,"top":4,"idMap":8}]})";
  prefs->SetString("GameSave", text);
  DataLoader::LoadData(tuning);

  const GameSave& s = Save();
  // Two kinds of repair appear below. Rank and zombie_level move to the nearest end, so 50 and
  // 9999 both become 9, while idMode and idAbility_Cur return to what a new record has, 1 and 6.
  EXPECT_EQ(s.idMode, 1);
  EXPECT_EQ(s.idMode_old, 1);
  EXPECT_EQ(s.idWeapon, 1);
  EXPECT_EQ(s.idSkin, 1);
  EXPECT_EQ(s.idMaterial, 0);
  EXPECT_EQ(s.rank, 9);
  EXPECT_EQ(s.zombie_level, 9);
  EXPECT_EQ(s.zombie_level_old, 0);
  EXPECT_EQ(s.idAbility_Cur, 6);
  // Each of the four levels is limited on its own: 9 drops to 2, -1 rises to 0, and the other two
  // stay.
  EXPECT_EQ(s.updateProperty, (std::array<int, 4>{2, 0, 2, 0}));
  EXPECT_EQ(s.gameMode[1].idMap, 0);
  // Just the map index of this mode was replaced; its score survives.
  EXPECT_EQ(s.gameMode[1].bestCore, 3);
  // Filed under "repaired" and not "damaged", because the text could be read and only its values
  // were out of range.
  EXPECT_EQ(prefs->GetString("GameSave.repaired-20240305-090702"), text);
  // idWeapon 1 fits the catalogue of two weapons, so no warning may mention it.
  EXPECT_EQ(Logged(LogLevel::Warning, "idWeapon"), 0);
  EXPECT_EQ(Logged(LogLevel::Warning, "rank 50 is outside the catalogue; using 9"), 1);

  // The mended record reads back whole: nothing more is kept aside.
  Restart(DateTime(2024, 3, 5, 9, 7, 2), tuning);
  EXPECT_FALSE(prefs->HasKey("GameSave.repaired-20240305-090702-2"));
}

// Values the game never writes: each is mended (or, for a missing gold,
// named), with a warning, and the stored text kept whole beside the record.
TEST_F(DataLoaderTest, DoubtfulValuesAreRepairedWithTheTextKept) {
  GameTuning tuning = MakeTuning({1, 1}, 2);
  // Builds a JSON array of count equal entries, so records("{}", 2) gives [{},{}].
  auto records = [](const char* entry, int count) {
    std::string list = "[";
    for (int i = 0; i < count; ++i) list += (i ? "," : "") + std::string(entry);
    return list + "]";
  };
  // check looks at the record after the load, and warning is a part of the log line that must
  // appear exactly once.
  struct Case {
    std::string text;
    const char* warning;
    std::function<void(const GameSave&)> check;
  };
  // The two long lists hold far more records than there are modes or weapons. The mode records
  // have no id, so the score of 4 at index 1 is taken by position, whereas the weapon records all
  // name w1 and end up in that one entry.
  const std::vector<Case> cases = {
      {R"({"isNew":false,"gold":-500,"exp":3})", "gold -500 is negative; using 0",
       [](const GameSave& s) {
         EXPECT_EQ(s.gold, 0);
         EXPECT_EQ(s.exp, 3);
       }},
      {R"({"isNew":false,"gold":40,"exp":-7})", "exp -7 is negative; using 0",
       [](const GameSave& s) {
         EXPECT_EQ(s.gold, 40);
         EXPECT_EQ(s.exp, 0);
       }},
      {R"({"isNew":false,"rank":2,"exp":30})", "has no gold", [](const GameSave& s) { EXPECT_EQ(s.rank, 2); }},
      {R"({"isNew":false,"gold":1,"gameMode":)" + records(R"({"bestCore":4})", 1200) + "}",
       "gameMode holds 1200 records for 3 modes",
       [](const GameSave& s) {
         ASSERT_EQ(s.gameMode.size(), 3u);
         EXPECT_EQ(s.gameMode[1].bestCore, 4);
       }},
      {R"({"isNew":false,"gold":1,"listWeapon":)" + records(R"({"keyID":"w1","isUnlock":true})", 100000) + "}",
       "listWeapon holds 100000 records for 2 catalogue weapons",
       [](const GameSave& s) {
         ASSERT_EQ(s.listWeapon.size(), 2u);
         EXPECT_TRUE(s.listWeapon[1].isUnlock);
       }},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    // Without this, warnings of earlier rows would be counted again.
    logs.clear();
    prefs->SetString("GameSave", c.text);
    Restart(DateTime(2024, 3, 5, 9, 7, 2), tuning);
    c.check(Save());
    EXPECT_EQ(Logged(LogLevel::Warning, c.warning), 1);
    // The clock stands still, so the names need a counter: the first row has no suffix, then run
    // is 1 at the test and 2 when printed, giving -2, and the third row gives -3.
    const std::string aside = "GameSave.repaired-20240305-090702" + (run++ ? "-" + std::to_string(run) : "");
    EXPECT_EQ(prefs->GetString(aside), c.text);
    // Mending is logged as a warning, but setting the text aside as an error.
    EXPECT_EQ(Logged(LogLevel::Error, aside), 1);
  }
}

TEST_F(DataLoaderTest, SaveWithoutALiveRecordFallsBack) {
  // An earlier run's progress is in the store, but this run has not loaded it.
  GameSave earlier;
  earlier.gold = 900;
  Store(earlier);
  // There is neither a live record nor a backup in this run, so the save starts a new record, and
  // the text it replaces is kept under a "replaced" key.
  DataLoader::SaveGame();
  EXPECT_EQ(Logged(LogLevel::Error, "gameSave bị null, backup ko thành công. Reset data"), 1);
  ASSERT_TRUE(DataLoader::gameSave);
  EXPECT_EQ(Stored(), DataLoader::gameSave->ToJson());
  EXPECT_EQ(prefs->GetString("GameSave.replaced-20240305-090702"), earlier.ToJson());

  DataLoader::gameSave->gold = 75;
  // This save leaves the backup that the one after next falls back on.
  DataLoader::SaveGame();
  // Drops the live record without a Reset, so the loader's other state, the backup included,
  // remains.
  DataLoader::gameSave.reset();
  DataLoader::SaveGame();
  EXPECT_EQ(Logged(LogLevel::Error, "gameSave bị null, backup thành công"), 1);
  ASSERT_TRUE(DataLoader::gameSave);
  // The gold of the last save came back from the backup, not a fresh record with 0.
  EXPECT_EQ(DataLoader::gameSave->gold, 75);
  OpenStore();
  // Read through a reopened store, so the recovered record is known to have reached the file.
  EXPECT_EQ(GameSave::FromJson(Stored())->gold, 75);
}

}  // namespace
