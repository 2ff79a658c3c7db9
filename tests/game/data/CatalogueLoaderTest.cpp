/*
 * Holds the catalogue loader to two promises: the shipped JSON catalogues load and satisfy the
 * facts the game relies on, and a catalogue with a fault is refused with a message that leads an
 * editor to the spot. The failing cases share one path: CatalogueCopy duplicates the folder, Edit
 * or SetText changes a file in the duplicate, and LoadError runs the loader on it and hands back
 * the complaint. The edits address shipped entries by position and quote their keys, so inserting,
 * reordering or renaming entries in the catalogues means updating the tables here as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <unistd.h>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/CatalogueError.h"
#include "game/data/CatalogueLoader.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// These are the real game files, so a change to the data can fail tests here while the loader
// itself is untouched.
fs::path ShippedCatalogues() { return fs::path(ZANDORO_SOURCE_DIR) / "assets" / "catalogues"; }

// A copy of the shipped catalogues in a temp folder named "catalogues", to break.
class CatalogueCopy {
 public:
  // The process id keeps test processes running side by side apart, and the object's address keeps
  // apart two copies alive at once in one process.
  CatalogueCopy() {
    root_ = fs::temp_directory_path() /
            ("zandoro-catalogues-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    // A run that was killed may have left a folder of the same name, and fs::copy without an
    // overwrite option throws on a file that already exists.
    fs::remove_all(root_);
    // fs::copy creates the target folder itself but not its parents, so the root has to exist
    // first.
    fs::create_directories(root_);
    fs::copy(ShippedCatalogues(), folder(), fs::copy_options::recursive);
  }
  // Removes the root with the copied folder inside it, so the edits of one case cannot reach the
  // next.
  ~CatalogueCopy() { fs::remove_all(root_); }

  // The last part has to stay "catalogues": the expected messages start with that folder name, as
  // in "catalogues/weapons.json: ".
  fs::path folder() const { return root_ / "catalogues"; }

  // Reads the whole file with its line breaks, which the syntax test counts. A file that cannot be
  // opened gives an empty string; in Edit the JSON parse then throws, so a mistyped file name in a
  // table fails its test.
  std::string Text(const std::string& file) const {
    std::ifstream in(folder() / file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The stream is a temporary, closed and flushed at the end of the statement, so the loader that
  // runs next sees the complete text. It is const because it changes the disk and not the object,
  // which lets the case tables take a const copy.
  void SetText(const std::string& file, const std::string& text) const {
    std::ofstream(folder() / file, std::ios::trunc) << text;
  }
  // Parses the file, applies the change and writes it back. The json type sorts object keys when
  // dumping, so the original key order and layout are lost; tests that depend on the position of
  // text use Text and SetText instead. Mind that j["name"] on an absent key adds it, so a typo in
  // a lambda creates a new field rather than failing at once.
  void Edit(const std::string& file, const std::function<void(json&)>& change) const {
    json j = json::parse(Text(file));
    change(j);
    SetText(file, j.dump(2));
  }

 private:
  // Parent of the copied folder, and what the destructor deletes.
  fs::path root_;
};

// Turns a refusal into text that can be compared. Any exception other than CatalogueError passes
// through and fails the test, so a raw JSON or file system error does not count as a proper
// complaint. A load that succeeds returns a sentence, which explains itself in the output of a
// failed comparison.
std::string LoadError(const fs::path& folder) {
  try {
    CatalogueLoader::Load(folder);
  } catch (const CatalogueError& e) {
    return e.what();
  }
  return "(loaded without complaint)";
}

}  // namespace

// Sizes are checked with ASSERT where fixed indexes follow, because carrying on after a short list
// would read past its end; the values use EXPECT, so one run reports every mismatch.
TEST(CatalogueLoader, ShippedCataloguesLoadAndHoldWhatTheGameNeeds) {
  GameTuning t = CatalogueLoader::Load(ShippedCatalogues());

  ASSERT_GE(t.listDataAI.size(), 10u);
  ASSERT_EQ(t.listMap.size(), 3u);
  const int amountAI[] = {20, 30, 50};
  const FormUI forms[] = {FormUI::FormGamePlay_0, FormUI::FormGamePlay_1, FormUI::FormGamePlay_2};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(t.listMap[i].formUI, forms[i]);
    EXPECT_EQ(t.listMap[i].amountAI, amountAI[i]);
    EXPECT_EQ(t.listMap[i].maxAI, 11);
    // Later maps must start further along the bot table, and an equal start fails too.
    if (i > 0) {
      EXPECT_GT(t.listMap[i].dataAIStart, t.listMap[i - 1].dataAIStart);
    }
  }
  // Day 364 (Day Z) exists; day 7 is day 2 of boss 1.
  ASSERT_EQ(t.listDataLevel.size(), 73u);
  const int dayZ = 364;
  // With 5 days to a boss, 364 / 5 = 72 and 364 % 5 = 4: the last day of the last of the 73
  // entries. Day Z thus exists only while the list has exactly this length or more.
  const Data_Level& z = t.listDataLevel[dayZ / t.MAX_DAY].listLevel[dayZ % t.MAX_DAY];
  const Data_Level& first = t.listDataLevel[0].listLevel[0];
  EXPECT_GT(z.amountEnemy, first.amountEnemy);
  EXPECT_GT(z.multi_Speed, first.multi_Speed);
  EXPECT_LE(z.maxEnemyExist, 10);
  EXPECT_EQ(&t.listDataLevel[7 / 5].listLevel[7 % 5], &t.listDataLevel[1].listLevel[2]);

  // Abilities without an in-match effect are never offered.
  ASSERT_EQ(t.listAbility.size(), 18u);
  // An ability's enum value is its index in listAbility, so the order of the file must follow the
  // enum. EnumName puts the culprit's name in the failure.
  for (Ability dud : {Ability::None, Ability::Explosive, Ability::NailTrap, Ability::BladeCircle,
                      Ability::ChasingWeapon, Ability::GrowingBullet}) {
    EXPECT_EQ(t.listAbility[static_cast<size_t>(dud)].rate_StartGame, 0) << EnumName(dud);
  }
  // The counterpart of the loop above, which a catalogue with every rate at 0 would also pass.
  EXPECT_GT(t.listAbility[static_cast<size_t>(Ability::Piercing)].rate_StartGame, 0);

  ASSERT_GE(t.listCharSkin.size(), 35u);
  EXPECT_EQ(t.listCharSkin[0].idMaterial, -1);
  EXPECT_EQ(t.listCharSkin[25].idMaterial, 0);
  // The tests of the save loader pair positions 32 and 34 with these same keys when they pass
  // ownership on to other skins, so the shipped file has to keep that pairing.
  EXPECT_EQ(t.listCharSkin[32].keyID, "set12");
  EXPECT_EQ(t.listCharSkin[34].keyID, "set14");

  ASSERT_GE(t.listWeapon.size(), 8u);
  EXPECT_EQ(t.listWeapon[0].costUnlock, 0);
  bool boomerang = false;
  for (size_t i = 0; i < t.listWeapon.size(); ++i) {
    const WeaponData& w = t.listWeapon[i];
    // A projectile carries the position of its weapon, and projectiles are pooled by that number;
    // a weapon moved in the list needs its idWeapon changed with it.
    EXPECT_EQ(w.damagePrefab.idWeapon, static_cast<int>(i));
    EXPECT_GE(w.listSkin.size(), 5u);
    // Prices must rise strictly from one weapon to the next, so two weapons at the same price
    // fail. The first has no predecessor and is pinned to 0 above.
    if (i > 0) {
      EXPECT_GT(w.costUnlock, t.listWeapon[i - 1].costUnlock) << w.keyID;
    }
    // Gathers over the loop whether at least one weapon's projectile comes back; which one it is
    // does not matter here.
    boomerang = boomerang || w.damagePrefab.isComeBack;
  }
  EXPECT_TRUE(boomerang);
  EXPECT_FLOAT_EQ(t.listColors[0].a, 1.0f);  // "#RRGGBB" is opaque

  // Size 0.5 is where the speed and reach factors are 1: a new character runs
  // about 6 a second (the maps' pace) and throws a few units. The range ring
  // (radius 1 at scale 1, under the body) never promises more than the reach.
  EXPECT_NEAR(t.moveSpeed * (t.hugeBase + 0.5f) + 0.2f, 6.0f, 0.5f);
  // Each threshold crossed gives one level, so n thresholds mean levels 0 to n, and the inner loop
  // runs with <= to include the top one.
  const size_t topLevel = t.amountKill_NextLevel.size();
  for (const WeaponData& w : t.listWeapon) {
    const float flight = w.damagePrefab.lifeTime * w.damagePrefab.speed / 10.0f;
    for (size_t level = 0; level <= topLevel; ++level) {
      SCOPED_TRACE(w.keyID + " at level " + std::to_string(level));
      // Size grows by the same step at each level, starting from hugeBase at level 0.
      const float huge = t.hugeBase + t.hugeLevelUp * static_cast<float>(level);
      // At size 0.5 the inner bracket is 2 * 0.5 - 1 = 0 and the reach equals the plain flight; at
      // size 1 it is 1 and the reach is 1.58 times the flight.
      const float reach = flight * (1.0f + 0.58f * (2.0f * huge - 1.0f));
      // The ring scales with the size and is divided by a factor of its own: at size 0.5 it is
      // half of rangeAttackUI, at size 1 it is rangeAttackUI / 1.17. Ring and reach therefore grow
      // along different curves, which is why each level is compared and not just the first.
      const float ring = w.rangeAttackUI / (1.0f + 0.17f * (2.0f * huge - 1.0f)) * huge;
      // The absolute reach is bounded for a new character alone; at higher levels what counts is
      // that ring and reach agree.
      if (level == 0) {
        EXPECT_GT(reach, 4.0f);
        EXPECT_LT(reach, 8.0f);
      }
      // For a reach of 5 the ring may lie between 4.25 and 5.05. The upper margin of 1 percent
      // absorbs rounding, and the lower bound keeps the ring from understating the reach by much.
      EXPECT_LE(ring, reach * 1.01f);
      EXPECT_GE(ring, reach * 0.85f);
    }
  }

  // Tuning the file does not give keeps the built-in defaults.
  EXPECT_EQ(t.leaderCount, 10);
  EXPECT_EQ(t.idSurvival_Map, -1);
  EXPECT_EQ(t.idZombieCity_Boss, -1);
}

// Each row breaks one thing the way someone editing a file by hand might;
// the message must name the file, the entry and the rule.
TEST(CatalogueLoader, BrokenEditsNameFileEntryAndRule) {
  // breakIt receives the whole copy and not a parsed file, because one row deletes a file. The
  // mentions are fragments that must all occur, in any order, so the wording between them can
  // change without touching the table.
  struct Case {
    const char* what;
    std::function<void(const CatalogueCopy&)> breakIt;
    std::vector<std::string> mentions;
  };
  const std::vector<Case> cases = {
      {"removed field",
       [](const CatalogueCopy& c) { c.Edit("weapons.json", [](json& j) { j["listWeapon"][3].erase("costUnlock"); }); },
       {"catalogues/weapons.json: ", "listWeapon[3] \"boomerang\"", "costUnlock", "missing"}},
      {"removed nested field",
       [](const CatalogueCopy& c) {
         c.Edit("weapons.json", [](json& j) { j["listWeapon"][1]["damagePrefab"].erase("lifeTime"); });
       },
       {"catalogues/weapons.json", "listWeapon[1] \"axe\"", "damagePrefab.lifeTime", "missing"}},
      {"duplicate weapon key",
       [](const CatalogueCopy& c) { c.Edit("weapons.json", [](json& j) { j["listWeapon"][4]["keyID"] = "axe"; }); },
       {"catalogues/weapons.json", "listWeapon[4] \"axe\"", "keyID", "already the key of entry 1", "unique"}},
      {"duplicate skin key",
       [](const CatalogueCopy& c) {
         // The message is expected to label the entry with the key it has after the edit,
         // "hat_cap", not with the one it was shipped with.
         c.Edit("charskins.json", [](json& j) { j["listCharSkin"][9]["keyID"] = "hat_cap"; });
       },
       {"catalogues/charskins.json", "listCharSkin[9] \"hat_cap\"", "keyID", "unique"}},
      {"weapon with two skins",
       [](const CatalogueCopy& c) {
         c.Edit("weapons.json", [](json& j) {
           auto& skins = j["listWeapon"][3]["listSkin"];
           // Erasing from the third skin to the end leaves 2, one below the minimum of 3.
           skins.erase(skins.begin() + 2, skins.end());
         });
       },
       {"catalogues/weapons.json: listWeapon[3] \"boomerang\": listSkin: has 2 skins, every weapon needs at least 3"}},
      {"skin with a colour too few",
       [](const CatalogueCopy& c) {
         // Skin 0 sets the colour count for its weapon: skin 4 drops from 3 colours to 2 while
         // skin 0 keeps 3, and the complaint goes to skin 4.
         c.Edit("weapons.json", [](json& j) { j["listWeapon"][2]["listSkin"][4]["listColor"].erase(0); });
       },
       {"listWeapon[2] \"hammer\"", "listSkin[4].listColor", "has 2 colours but skin 0 has 3"}},
      {"boss with four days",
       [](const CatalogueCopy& c) {
         // Index 4 is the fifth and last day, so days 0 to 3 remain.
         c.Edit("days.json", [](json& j) { j["listDataLevel"][12]["listLevel"].erase(4); });
       },
       {"catalogues/days.json", "listDataLevel[12]", "listLevel", "4 days", "exactly 5"}},
      {"too few bosses for Day Z",
       [](const CatalogueCopy& c) { c.Edit("days.json", [](json& j) { j["listDataLevel"].erase(72); }); },
       {"catalogues/days.json", "listDataLevel", "72 bosses", "Day Z"}},
      {"too many zombies",
       [](const CatalogueCopy& c) {
         c.Edit("days.json", [](json& j) { j["listDataLevel"][3]["listLevel"][1]["maxEnemyExist"] = 12; });
       },
       {"catalogues/days.json", "listDataLevel[3]", "listLevel[1].maxEnemyExist", "2..10"}},
      {"misspelt enum name",
       [](const CatalogueCopy& c) {
         // Differs from the real name in the case of one letter, so names have to be matched
         // exactly. The message must also offer the correct spelling.
         c.Edit("maps.json", [](json& j) { j["listMap"][1]["formUI"] = "FormGameplay_1"; });
       },
       {"catalogues/maps.json", "listMap[1]", "formUI", "unknown FormUI name \"FormGameplay_1\"", "FormGamePlay_1"}},
      {"map on a non-arena form",
       [](const CatalogueCopy& c) { c.Edit("maps.json", [](json& j) { j["listMap"][0]["formUI"] = "FormMainMenu"; }); },
       {"catalogues/maps.json", "listMap[0]", "formUI", "FormGamePlay_"}},
      {"misspelt field",
       [](const CatalogueCopy& c) {
         c.Edit("charskins.json", [](json& j) {
           auto& s = j["listCharSkin"][5];
           // The value is copied before the old field is erased. The result has both an unknown
           // field and a missing one, and the row asks for the missing one to be reported.
           s["costUnlok"] = s["costUnlock"];
           s.erase("costUnlock");
         });
       },
       {"catalogues/charskins.json", "listCharSkin[5] \"hat_pirate\"", "costUnlock", "missing"}},
      {"extra field",
       [](const CatalogueCopy& c) { c.Edit("ai.json", [](json& j) { j["listDataAI"][2]["rate_Dodge"] = 5; }); },
       {"catalogues/ai.json", "listDataAI[2]", "rate_Dodge", "unknown field"}},
      {"number as text",
       [](const CatalogueCopy& c) { c.Edit("tuning.json", [](json& j) { j["maxHP"] = "1"; }); },
       {"catalogues/tuning.json: maxHP: expected a whole number, found the text \"1\""}},
      {"colour set with the wrong colour",
       [](const CatalogueCopy& c) {
         // 2 lies within the palette's 0..11, so a range check alone would accept it; the refusal
         // comes from the rule that ties this set to colour 1.
         c.Edit("charskins.json", [](json& j) { j["listCharSkin"][27]["idMaterial"] = 2; });
       },
       {"catalogues/charskins.json", "listCharSkin[27] \"set7\"", "idMaterial", "colour 1"}},
      {"colour index beyond the palette",
       [](const CatalogueCopy& c) {
         // 12 is the first index past a palette of 12 colours.
         c.Edit("charskins.json", [](json& j) { j["listCharSkin"][33]["idMaterial"] = 12; });
       },
       {"listCharSkin[33] \"set13\"", "idMaterial", "0..11"}},
      {"a skin without a slot",
       [](const CatalogueCopy& c) { c.Edit("charskins.json", [](json& j) { j["listCharSkin"][6]["type"] = "None"; }); },
       {"catalogues/charskins.json", "listCharSkin[6] \"hat_party\"", "type", "only entry 0"}},
      {"first weapon not free",
       [](const CatalogueCopy& c) { c.Edit("weapons.json", [](json& j) { j["listWeapon"][0]["costUnlock"] = 100; }); },
       {"listWeapon[0] \"knife\"", "costUnlock", "cost nothing"}},
      {"thresholds that fall",
       [](const CatalogueCopy& c) { c.Edit("tuning.json", [](json& j) { j["amountKill_NextLevel"][3] = 4; }); },
       {"catalogues/tuning.json", "amountKill_NextLevel[3]", "must rise"}},
      {"too few names",
       [](const CatalogueCopy& c) {
         // Leaves 50 names, one below the minimum, which pins the limit at its edge.
         c.Edit("tuning.json", [](json& j) { j["listName"].erase(j["listName"].begin() + 50, j["listName"].end()); });
       },
       {"catalogues/tuning.json", "listName", "50 names", "at least 51"}},
      {"ability of the wrong type",
       [](const CatalogueCopy& c) {
         // Position 3 belongs to Explosive because abilities are looked up by enum value, so
         // another type there is refused whatever its name.
         c.Edit("abilities.json", [](json& j) { j["listAbility"][3]["ability_Type"] = "MoveFaster"; });
       },
       {"catalogues/abilities.json", "listAbility[3] \"Explosive\"", "ability_Type", "must be Explosive"}},
      {"property prices and levels disagree",
       [](const CatalogueCopy& c) {
         // A property with n prices has n + 1 values. The extra price is added to costUpgrade, yet
         // the complaint is expected on valueUpgrade, the list that is now too short.
         c.Edit("properties.json", [](json& j) { j["listProperty"][1]["costUpgrade"].push_back(1200); });
       },
       {"catalogues/properties.json", "listProperty[1] \"Move Speed\"", "valueUpgrade", "one more than costUpgrade"}},
      {"bot skill beyond the table",
       [](const CatalogueCopy& c) { c.Edit("maps.json", [](json& j) { j["listMap"][2]["dataAIStart"] = 9; }); },
       {"catalogues/maps.json", "listMap[2]", "dataAIStart", "0..8"}},
      {"missing file",
       [](const CatalogueCopy& c) { fs::remove(c.folder() / "bosses.json"); },
       {"catalogues/bosses.json", "cannot open"}},
      {"first level threshold of 1",
       [](const CatalogueCopy& c) { c.Edit("tuning.json", [](json& j) { j["amountKill_NextLevel"][0] = 1; }); },
       {"catalogues/tuning.json", "amountKill_NextLevel[0]", "at least 2"}},
      {"a shield level that gives two shields",
       [](const CatalogueCopy& c) {
         c.Edit("properties.json", [](json& j) { j["listProperty"][0]["valueUpgrade"][1] = 2; });
       },
       {"catalogues/properties.json", "listProperty[0] \"Shield\"", "valueUpgrade[1]", "must be 1"}},
      {"half a weapon level",
       [](const CatalogueCopy& c) {
         // 2.5 is a readable number, so the refusal rests on the rule for this property and not on
         // the type of the field.
         c.Edit("properties.json", [](json& j) { j["listProperty"][3]["valueUpgrade"][2] = 2.5; });
       },
       {"listProperty[3] \"Weapon Cap\"", "valueUpgrade[2]", "whole number"}},
      {"weapon cap past the last threshold",
       [](const CatalogueCopy& c) {
         // The edit is in tuning.json but the complaint names properties.json: the rule spans both
         // files, so it needs both of them read. With four thresholds left, index 0 to 3, the cap
         // in valueUpgrade[4] lies beyond the last.
         c.Edit("tuning.json", [](json& j) {
           auto& t = j["amountKill_NextAbility"];
           t.erase(t.begin() + 4, t.end());
         });
       },
       {"catalogues/properties.json", "listProperty[3] \"Weapon Cap\"", "valueUpgrade[4]", "only 4 thresholds",
        "never be reached"}},
      {"an ability that does nothing is offered",
       [](const CatalogueCopy& c) {
         // Entry 11 is Nail Trap, one of the abilities whose rate the first test expects to be 0;
         // here the loader itself has to enforce that.
         c.Edit("abilities.json", [](json& j) { j["listAbility"][11]["rate_StartGame"] = 5; });
       },
       {"catalogues/abilities.json", "listAbility[11] \"Nail Trap\"", "rate_StartGame", "NailTrap does nothing"}},
      {"dogs and mini bosses above 100 percent",
       [](const CatalogueCopy& c) {
         // 60 and 45 are each a valid percentage, but together they make 105. The complaint is put
         // on the second field of the pair.
         c.Edit("days.json", [](json& j) {
           auto& day = j["listDataLevel"][5]["listLevel"][2];
           day["rate_Dog"] = 60;
           day["rate_MiniBoss"] = 45;
         });
       },
       {"catalogues/days.json", "listDataLevel[5]", "listLevel[2].rate_MiniBoss", "within 100"}},
      {"a day with fewer zombies than start",
       [](const CatalogueCopy& c) {
         // Both fields are set so that the numbers in the message do not hang on shipped values:
         // with maxEnemyExist 6 the day is said to start with 5 zombies, and a total of 3 cannot
         // supply them.
         c.Edit("days.json", [](json& j) {
           auto& day = j["listDataLevel"][2]["listLevel"][1];
           day["amountEnemy"] = 3;
           day["maxEnemyExist"] = 6;
         });
       },
       {"catalogues/days.json", "listDataLevel[2]", "listLevel[1].amountEnemy", "below the 5 zombies that start"}},
      {"four days a city",
       [](const CatalogueCopy& c) { c.Edit("tuning.json", [](json& j) { j["MAX_DAY"] = 4; }); },
       {"catalogues/tuning.json", "MAX_DAY", "is 4, must be 5"}},
      {"a city after Day Z",
       [](const CatalogueCopy& c) {
         // Repeats the last entry, which is valid in itself, so the count of 74 is the sole ground
         // for refusal.
         c.Edit("days.json", [](json& j) { j["listDataLevel"].push_back(j["listDataLevel"][72]); });
       },
       {"catalogues/days.json", "listDataLevel", "74 bosses", "exactly 73", "last day"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new copy for each row keeps the breakages from adding up, so a message can be traced to a
    // single edit.
    CatalogueCopy copy;
    c.breakIt(copy);
    const std::string message = LoadError(copy.folder());
    // EXPECT rather than ASSERT, so one run lists every missing fragment together with the
    // message.
    for (const std::string& part : c.mentions) {
      EXPECT_NE(message.find(part), std::string::npos) << "message: " << message << "\nlacks: " << part;
    }
  }
}

// The rules written beside the fields: each complaint in full, nested and
// optional fields included.
TEST(CatalogueLoader, FieldRulesGiveTheWholeComplaint) {
  // Here the change sees just the parsed file and the message is compared as a whole, so a
  // reworded rule has to be updated in this table.
  struct Case {
    const char* file;
    std::function<void(json&)> change;
    const char* message;
  };
  // Some messages quote shipped values next to the edited one. The first row sets time_Attack_Max
  // to 1.5 against a stored minimum of 1.55, so retuning that minimum changes the expected text.
  const Case cases[] = {
      {"ai.json", [](json& j) { j["listDataAI"][2]["time_Attack_Max"] = 1.5; },
       "catalogues/ai.json: listDataAI[2]: time_Attack_Max: is 1.5, below time_Attack_Min 1.55 "
       "(a range runs from _Min up to _Max)"},
      {"ai.json", [](json& j) { j["listDataAI"][2]["time_Attack_Min"] = -0.5; },
       "catalogues/ai.json: listDataAI[2]: time_Attack_Min: is -0.5, must not be negative"},
      {"ai.json", [](json& j) { j["listDataAI"][2]["rate_MoveToItem"] = 150.5; },
       "catalogues/ai.json: listDataAI[2]: rate_MoveToItem: is 150.5, must be 0..100 (a percent)"},
      {"bosses.json", [](json& j) { j["listDataBoss"][1]["id"] = 0; },
       "catalogues/bosses.json: listDataBoss[1]: id: is 0, must equal the entry's position 1 "
       "(entries are identified by position)"},
      {"bosses.json", [](json& j) { j["listDataBoss"][1]["sca_Hat"] = 0; },
       "catalogues/bosses.json: listDataBoss[1]: sca_Hat: is 0, must be above 0"},
      {"maps.json", [](json& j) { j["listMap"][1]["icon"] = ""; },
       "catalogues/maps.json: listMap[1]: icon: must not be empty"},
      {"charskins.json", [](json& j) { j["listCharSkin"][5]["listComponent"][0]["sca_Skin_Offer"] = -1; },
       "catalogues/charskins.json: listCharSkin[5] \"hat_pirate\": listComponent[0].sca_Skin_Offer: is -1, "
       "must be above 0"},
      {"tuning.json", [](json& j) { j["frameRate"] = 0; }, "catalogues/tuning.json: frameRate: is 0, must be 1..1000"},
      {"tuning.json", [](json& j) { j["debug"]["isUndying"] = 1; },
       "catalogues/tuning.json: debug.isUndying: expected true or false, found the number 1"},
      {"weapons.json", [](json& j) { j["listWeapon"][2]["damagePrefab"]["idWeapon"] = 1; },
       "catalogues/weapons.json: listWeapon[2] \"hammer\": damagePrefab.idWeapon: is 1, must be the weapon's "
       "position 2 (projectiles are pooled by it)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    CatalogueCopy copy;
    copy.Edit(c.file, c.change);
    // Exact equality also shows that the loader reports one complaint and adds nothing after it.
    EXPECT_EQ(LoadError(copy.folder()), c.message);
  }
}

// Numbers a slip of the keyboard gives: past a float (which would reach
// Box2D as infinity and stop the game in an assertion) or merely absurd.
// Each is refused with its range, like the other rules.
TEST(CatalogueLoader, NumbersOutsideTheirRangeAreRefused) {
  struct Case {
    const char* file;
    std::function<void(json&)> change;
    const char* message;
  };
  // Two limits are at work. 1e39 exceeds the largest 32-bit float, about 3.4e38, and is refused at
  // conversion, while 1e30 fits a float and is stopped by the field's own maximum of 1000.
  // Likewise 2000000000 fits a 32-bit int, so it is the price limit that refuses it.
  const Case cases[] = {
      {"weapons.json", [](json& j) { j["listWeapon"][2]["damagePrefab"]["speed"] = 1e39; },
       "catalogues/weapons.json: listWeapon[2] \"hammer\": damagePrefab.speed: the number 1e+39 is beyond the "
       "range of a 32-bit float"},
      {"weapons.json", [](json& j) { j["listWeapon"][2]["damagePrefab"]["spawnForwardOffset"] = 1e39; },
       "catalogues/weapons.json: listWeapon[2] \"hammer\": damagePrefab.spawnForwardOffset: the number 1e+39 is "
       "beyond the range of a 32-bit float"},
      {"tuning.json", [](json& j) { j["hugeBase"] = 1e39; },
       "catalogues/tuning.json: hugeBase: the number 1e+39 is beyond the range of a 32-bit float"},
      {"weapons.json", [](json& j) { j["listWeapon"][2]["damagePrefab"]["speed"] = 1e30; },
       "catalogues/weapons.json: listWeapon[2] \"hammer\": damagePrefab.speed: is 1e+30, must be at most 1000 "
       "(metres a second)"},
      {"weapons.json", [](json& j) { j["listWeapon"][0]["damagePrefab"]["lifeTime"] = 5000; },
       "catalogues/weapons.json: listWeapon[0] \"knife\": damagePrefab.lifeTime: is 5000, must be at most 10 "
       "(seconds)"},
      {"weapons.json", [](json& j) { j["listWeapon"][1]["rangeAttackUI"] = 1e6; },
       "catalogues/weapons.json: listWeapon[1] \"axe\": rangeAttackUI: is 1e+06, must be at most 100 (metres)"},
      {"tuning.json", [](json& j) { j["moveSpeed"] = 6e5; },
       "catalogues/tuning.json: moveSpeed: is 600000, must be at most 100 (metres a second)"},
      {"tuning.json", [](json& j) { j["time"] = 1e7; },
       "catalogues/tuning.json: time: is 1e+07, must be at most 3600 (seconds)"},
      {"bosses.json", [](json& j) { j["listDataBoss"][0]["pos_Hat"][1] = 1e20; },
       "catalogues/bosses.json: listDataBoss[0]: pos_Hat[1]: is 1e+20, must be -10..10 (metres on the head)"},
      {"bosses.json", [](json& j) { j["listDataBoss"][1]["rot_Hat"][0] = 4000; },
       "catalogues/bosses.json: listDataBoss[1]: rot_Hat[0]: is 4000, must be -360..360 (degrees)"},
      {"ai.json", [](json& j) { j["listDataAI"][3]["time_MoveDodge_Max"] = 900; },
       "catalogues/ai.json: listDataAI[3]: time_MoveDodge_Max: is 900, must be at most 60 seconds"},
      {"weapons.json", [](json& j) { j["listWeapon"][4]["costUnlock"] = 2000000000; },
       "catalogues/weapons.json: listWeapon[4] \"shuriken\": costUnlock: is 2000000000, must be 0..1000000 (a price)"},
      {"properties.json", [](json& j) { j["listProperty"][1]["valueUpgrade"][2] = 1e9; },
       "catalogues/properties.json: listProperty[1] \"Move Speed\": valueUpgrade[2]: is 1e+09, must be 0..1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    CatalogueCopy copy;
    copy.Edit(c.file, c.change);
    EXPECT_EQ(LoadError(copy.folder()), c.message);
  }

  // Too large even for the JSON reader: the place is found all the same.
  CatalogueCopy copy;
  // Works on raw text because 1e400 does not fit the double inside a json value, so Edit could not
  // write it.
  std::string text = copy.Text("weapons.json");
  // The inner search finds the key "axe" and the outer one the first "speed" after it. If either
  // is absent the result is npos, which the next line catches.
  const size_t speed = text.find("\"speed\"", text.find("\"axe\""));
  ASSERT_NE(speed, std::string::npos);
  const size_t value = text.find_first_of("0123456789", speed);
  // Replaces the run of digits and dots after the field name, so a value such as 12.5 becomes
  // 1e400 and the comma behind it stays.
  text.replace(value, text.find_first_not_of("0123456789.", value) - value, "1e400");
  copy.SetText("weapons.json", text);
  // The entry is given by position alone, without the "axe" that other messages carry, since the
  // reader gives up before the file is parsed.
  EXPECT_EQ(LoadError(copy.folder()),
            "catalogues/weapons.json: listWeapon[1]: damagePrefab.speed: a number too large to read (beyond a "
            "64-bit float)");
}

// Edit always writes valid JSON, so the fault has to be made in the text itself.
TEST(CatalogueLoader, SyntaxErrorNamesFileAndLine) {
  CatalogueCopy copy;
  std::string text = copy.Text("maps.json");
  // Drop the comma after the first map, as a hand edit might.
  const size_t firstMapEnd = text.find("},");
  ASSERT_NE(firstMapEnd, std::string::npos);
  const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + firstMapEnd, '\n'));
  // The comma is the character after the brace. Removing it alone keeps the line break, so the
  // line numbers computed above still hold.
  text.erase(firstMapEnd + 1, 1);
  copy.SetText("maps.json", text);

  const std::string message = LoadError(copy.folder());
  // rfind with position 0 can match at the very start and nowhere else, which makes this a test
  // for the prefix.
  EXPECT_EQ(message.rfind("catalogues/maps.json: line ", 0), 0u) << message;
  // The parser stops at the next map, on the line after the missing comma.
  EXPECT_NE(message.find("line " + std::to_string(line + 1) + ","), std::string::npos) << message;
  // Checked apart from the line number, so a failure shows whether the place or the explanation is
  // wrong.
  EXPECT_NE(message.find("not valid JSON"), std::string::npos) << message;
}
