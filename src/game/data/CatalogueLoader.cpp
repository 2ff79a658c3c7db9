/*
 * Reads the catalogue files one by one into a single GameTuning and refuses the whole set at the
 * first broken rule, by throwing an error that names the place. Checking goes in three layers: the
 * reader handles single fields, the Check functions tie together the fields of one entry or file,
 * and CheckAcrossFiles compares the files once they are all loaded. Order matters throughout,
 * because many checks index lists whose size an earlier check has established. The tuning file
 * comes first, since the day lists are measured against its MAX_DAY.
 */
#include "game/data/CatalogueLoader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/CatalogueError.h"
#include "game/data/CatalogueReader.h"
#include "game/data/JsonPlace.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// There are overloads for int and size_t because messages mix field values with list sizes; with
// these two, neither needs a cast at the call.
std::string Num(int v) { return std::to_string(v); }
std::string Num(size_t v) { return std::to_string(v); }
std::string Real(float v) { return CatalogueReader::Real(v); }

// "catalogues/weapons.json": the folder's own name and the file, as the
// person who edits them sees them.
std::string DisplayName(const fs::path& folder, const char* file) {
  // A trailing slash leaves an empty last component, so the parent is taken instead:
  // "data/catalogues/" becomes "data/catalogues" and shows as "catalogues". An empty path or a
  // bare root yields no folder name, and the file name then stands alone.
  fs::path f = folder.lexically_normal();
  if (f.filename().empty()) f = f.parent_path();
  std::string dir = f.filename().string();
  return dir.empty() ? std::string(file) : dir + "/" + file;
}

json ParseFile(const fs::path& folder, const char* file) {
  const std::string shown = DisplayName(folder, file);
  // The file is read whole into a string before parsing, because both error branches below go back
  // over the text to find the place of the fault.
  std::ifstream in(folder / file, std::ios::binary);
  if (!in) throw CatalogueError(shown + ": cannot open the file (missing from the catalogues folder?)");
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  try {
    // The arguments ask for no callback, for exceptions on failure, and for comments in the file
    // to be skipped, so editors may annotate the catalogues.
    return json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const json::parse_error& e) {
    // Line and column from the byte the parser stopped at.
    size_t upTo = std::min<size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    int line = 1;
    int column = 1;
    for (size_t i = 0; i < upTo; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    // Drops the library's own prefix, which repeats an error code and position, and keeps the text
    // from "syntax error" on. If that phrase is absent, the whole message is kept.
    std::string what = e.what();
    size_t at = what.find("syntax error");
    if (at != std::string::npos) what = what.substr(at);
    throw CatalogueError(shown + ": line " + Num(line) + ", column " + Num(column) + ": not valid JSON: " + what);
  } catch (const json::exception&) {
    // The parser's other complaint: a number past a double's range (1e400).
    std::string entry, field;
    // This branch must follow the parse_error one, since json::exception is the base class and
    // would catch syntax errors too. This exception is not used for a position, so the text is
    // walked again to name the entry and field.
    JsonPlace::Split(JsonPlace::WhereParsingStops(text, true), entry, field);
    CatalogueReader::FailAt(shown, entry, field, "a number too large to read (beyond a 64-bit float)");
  }
}

// Abilities the match has no effect for; offering one would sell nothing.
constexpr Ability kAbilitiesWithoutEffect[] = {Ability::None,        Ability::Explosive,     Ability::NailTrap,
                                               Ability::BladeCircle, Ability::ChasingWeapon, Ability::GrowingBullet};

// --- rules that tie fields together, checked once an entry's fields are read ---
// (each field's own rule is written beside it in its record's VisitFields)

// `at` names the record inside the entry ("listLevel[2]."), empty for the entry itself.
void CheckLevel(CatalogueReader& r, const Data_Level& d, const std::string& at) {
  // The day starts with a full table whatever the count, so the count must cover it.
  if (d.amountEnemy < d.maxEnemyExist - 1) {
    // With maxEnemyExist 10, nine zombies start: an amountEnemy of 9 passes and 8 fails.
    r.Fail(at + "amountEnemy", "is " + Num(d.amountEnemy) + ", below the " + Num(d.maxEnemyExist - 1) +
                                   " zombies that start (maxEnemyExist - 1): the day would hold more than it counts");
  }
  // One roll in [0, 100) decides: below rate_Dog a dog, from 100 - rate_MiniBoss a mini boss.
  if (d.rate_Dog + d.rate_MiniBoss > 100) {
    // With rate_Dog 70 and rate_MiniBoss 40, rolls 60 to 69 would fall in both ranges, and the dog
    // would win them. A sum of exactly 100 passes and leaves no roll for the ordinary zombie.
    r.Fail(at + "rate_MiniBoss", "is " + Num(d.rate_MiniBoss) + " with rate_Dog " + Num(d.rate_Dog) +
                                     ": together they must stay within 100, or dogs take the mini bosses' rolls");
  }
}

// Runs the ordinary day rules on each entry first, then the length of the list, then the stricter
// rule for the last day. maxDay is the MAX_DAY that CheckTuning has already held to 5.
void CheckBossDays(CatalogueReader& r, const Data_ListLevel& boss, int maxDay) {
  for (size_t i = 0; i < boss.listLevel.size(); ++i) {
    CheckLevel(r, boss.listLevel[i], "listLevel[" + Num(i) + "].");
  }
  // Must stay ahead of the call to back() below: an empty list fails here, so the last day can be
  // read without a further test.
  if (boss.listLevel.size() != static_cast<size_t>(maxDay)) {
    r.Fail("listLevel",
           "has " + Num(boss.listLevel.size()) + " days, every boss needs exactly " + Num(maxDay) + " (MAX_DAY)");
  }
  // The boss comes back in place of a fallen zombie, so its day needs more
  // zombies than the first wave seats.
  const Data_Level& last = boss.listLevel.back();
  // One zombie stricter than the rule for other days: with maxEnemyExist 10, an ordinary day may
  // count 9 zombies, while the boss day needs at least 10 so that one is still waiting after the
  // first wave.
  if (last.amountEnemy < last.maxEnemyExist) {
    r.Fail("listLevel[" + Num(boss.listLevel.size() - 1) + "].amountEnemy",
           "is " + Num(last.amountEnemy) + ", below maxEnemyExist " + Num(last.maxEnemyExist) +
               ": on the boss day some zombies must be left waiting, or the boss never comes");
  }
}

void CheckMap(CatalogueReader& r, const Data_Map& m) {
  // Tests the enum value's name for the text "GamePlay" instead of listing the allowed forms, so a
  // new arena form passes if its name contains that text, and renaming one can make its maps fail.
  if (EnumName(m.formUI).find("GamePlay") == std::string_view::npos) {
    r.Fail("formUI", "is " + std::string(EnumName(m.formUI)) + ", an arena map must play on a FormGamePlay_ form");
  }
  if (m.amountAI < m.maxAI) {
    r.Fail("amountAI", "is " + Num(m.amountAI) + ", below maxAI " + Num(m.maxAI) +
                           " (the field starts with maxAI - 1 bots and amountAI - 1 to come)");
  }
}

void CheckAbility(CatalogueReader& r, const Data_Ability& a, size_t index) {
  // Tying the value to the position also rules out duplicates, as a second copy would sit at a
  // wrong index. Together with the entry count tested in CheckAcrossFiles, this gives exactly one
  // entry per Ability.
  if (EnumValue(a.ability_Type) != static_cast<int>(index)) {
    r.Fail("ability_Type", "is " + std::string(EnumName(a.ability_Type)) + ", entry " + Num(index) + " must be " +
                               std::string(EnumName(static_cast<Ability>(index))) +
                               " (one entry per Ability, in order)");
  }
  const bool inert = std::find(std::begin(kAbilitiesWithoutEffect), std::end(kAbilitiesWithoutEffect),
                               a.ability_Type) != std::end(kAbilitiesWithoutEffect);
  // An ability in the table above may stay in the catalogue, which keeps the positions in step
  // with the enum, as long as its rate is 0. An ability that gains an effect in the match has to
  // leave that table before it can be given a rate.
  if (inert && a.rate_StartGame != 0) {
    r.Fail("rate_StartGame", "is " + Num(a.rate_StartGame) + ", must be 0: " + std::string(EnumName(a.ability_Type)) +
                                 " does nothing in a match, so it is never offered");
  }
}

void CheckProperty(CatalogueReader& r, const Data_Property& p, size_t index) {
  if (EnumValue(p.type) != static_cast<int>(index)) {
    r.Fail("type", "is " + std::string(EnumName(p.type)) + ", entry " + Num(index) + " must be " +
                       std::string(EnumName(static_cast<Property>(index))) + " (listProperty is indexed by Property)");
  }
  // Level L shows des[L] and applies valueUpgrade[L]; costUpgrade[L] buys L + 1.
  const size_t levels = p.costUpgrade.size() + 1;
  if (p.costUpgrade.empty()) r.Fail("costUpgrade", "must list at least one price");
  // Three prices make four levels, 0 to 3, so four values and four texts are needed. The last
  // level has no price because nothing follows it.
  if (p.valueUpgrade.size() != levels) {
    r.Fail("valueUpgrade", "has " + Num(p.valueUpgrade.size()) + " values, needs " + Num(levels) +
                               ": one per level 0.." + Num(levels - 1) + " (one more than costUpgrade)");
  }
  if (p.des.size() != levels) {
    r.Fail("des", "has " + Num(p.des.size()) + " texts, needs " + Num(levels) + ": one per level 0.." +
                      Num(levels - 1) + " (one more than costUpgrade)");
  }
  for (size_t i = 0; i < p.costUpgrade.size(); ++i) {
    if (p.costUpgrade[i] < 1) {
      r.Fail("costUpgrade[" + Num(i) + "]", "is " + Num(p.costUpgrade[i]) + ", a price must be at least 1");
    }
  }
  // Starts at 1 because each value is compared with the one before. Equal neighbours pass; just a
  // drop is refused.
  for (size_t i = 1; i < p.valueUpgrade.size(); ++i) {
    if (p.valueUpgrade[i] < p.valueUpgrade[i - 1]) {
      r.Fail("valueUpgrade[" + Num(i) + "]", "is below the level before: an upgrade must not make things worse");
    }
  }
  // The shield counts valueUpgrade charges while the home screen lights one icon per level.
  if (p.type == Property::ShieldTime) {
    // The values must read 0, 1, 2 and so on. Comparing floats exactly is fine here, since small
    // whole numbers are held without rounding.
    for (size_t i = 0; i < p.valueUpgrade.size(); ++i) {
      if (p.valueUpgrade[i] != static_cast<float>(i)) {
        r.Fail("valueUpgrade[" + Num(i) + "]", "is " + Real(p.valueUpgrade[i]) + ", must be " + Num(i) +
                                                   ": level L gives L shields (one icon per level)");
      }
    }
  }
  // The highest extra-weapon level: a whole number.
  if (p.type == Property::BulletCap) {
    for (size_t i = 0; i < p.valueUpgrade.size(); ++i) {
      const float v = p.valueUpgrade[i];
      // Cutting the value to an int and back shows a fraction: 2.5 becomes 2 and no longer
      // matches, while 3.0 comes back unchanged.
      if (v < 0.0f || v != static_cast<float>(static_cast<int>(v))) {
        r.Fail("valueUpgrade[" + Num(i) + "]", "is " + Real(v) + ", must be a whole number of levels, 0 or more");
      }
    }
  }
}

void CheckComponent(CatalogueReader& r, const CharSkin_Component& c, const std::string& at) {
  // `at` is the path of the part inside its skin, such as "listComponent[1].", so the message
  // points to the part and not just to the skin.
  if (c.skeleton == CharSkin_Skeleton::None) r.Fail(at + "skeleton", "a part must hang on a real slot, not None");
  if (!c.isSkinMesh && c.obj_3D.empty()) {
    r.Fail(at + "obj_3D", "missing: a part that is not the slot's own body mesh needs a model");
  }
}

void CheckCharSkin(CatalogueReader& r, const Data_CharSkin& s) {
  // A bonus amount without a bonus type is refused rather than ignored, so a forgotten property
  // field shows up at load.
  if (s.property == Property_CharSkin::None && s.valueProperty != 0) {
    r.Fail("valueProperty", "is " + Num(s.valueProperty) + " but property is None: the bonus would never apply");
  }
  for (size_t i = 0; i < s.listComponent.size(); ++i) {
    CheckComponent(r, s.listComponent[i], "listComponent[" + Num(i) + "].");
  }
  const bool loosePart =
      s.type == CharSkin_Type::Hat || s.type == CharSkin_Type::Pants || s.type == CharSkin_Type::Shield;
  // The empty test comes first, so part 0 is read only when it exists. Later parts may be skin
  // meshes; sets and the plain body are not bound by this rule.
  if (loosePart && (s.listComponent.empty() || s.listComponent[0].isSkinMesh)) {
    r.Fail("listComponent",
           "a " + std::string(EnumName(s.type)) + " needs a model as its first part (the shop previews part 0)");
  }
}

// A weapon's projectile may leave out idWeapon, which then is the weapon's position.
void ReadWeapon(CatalogueReader& r, WeaponData& w, size_t index) {
  // Set before the fields are read, so a value given in the file replaces it and is then compared
  // with the position below.
  w.damagePrefab.idWeapon = static_cast<int>(index);
  r.ReadFields(w);
  if (index == 0 && (w.costUnlock != 0 || w.amountVideoAds != 0)) {
    // If both fields break the rule, the message names costUnlock; amountVideoAds is named when it
    // alone is at fault.
    r.Fail(w.costUnlock != 0 ? "costUnlock" : "amountVideoAds",
           "the first weapon is everyone's from the start: it must cost nothing and need no video");
  }
  if (w.damagePrefab.idWeapon != static_cast<int>(index)) {
    r.Fail("damagePrefab.idWeapon", "is " + Num(w.damagePrefab.idWeapon) + ", must be the weapon's position " +
                                        Num(index) + " (projectiles are pooled by it)");
  }
  // Also guarantees that skin 0 exists for the colour count taken just below.
  if (w.listSkin.size() < 3) {
    r.Fail("listSkin", "has " + Num(w.listSkin.size()) + (w.listSkin.size() == 1 ? " skin" : " skins") +
                           ", every weapon needs at least 3 (0 custom colours, 1 and 2 free)");
  }
  // Skin 0 sets the number of materials for the weapon, and the loop holds the other skins to it.
  // With three colours in skin 0, a skin with two or four fails.
  const size_t colours = w.listSkin[0].listColor.size();
  if (colours == 0) r.Fail("listSkin[0].listColor", "must give one colour per material of the hand model");
  for (size_t i = 1; i < w.listSkin.size(); ++i) {
    if (w.listSkin[i].listColor.size() != colours) {
      r.Fail("listSkin[" + Num(i) + "].listColor", "has " + Num(w.listSkin[i].listColor.size()) +
                                                       " colours but skin 0 has " + Num(colours) +
                                                       ": every skin gives one colour per material of the same model");
    }
  }
  // At least one colour is certain by now, so the range is not empty: with 3 colours, 0 to 2 are
  // accepted. The count is cast to int so that a negative index compares as negative.
  if (w.idMat_Bright < 0 || w.idMat_Bright > static_cast<int>(colours) - 1) {
    r.Fail("idMat_Bright", "is " + Num(w.idMat_Bright) + ", must be 0.." + Num(static_cast<int>(colours) - 1) +
                               " (a material of the hand model, which has " + Num(colours) + ")");
  }
}

// Covers rules that need nothing but the tuning file. Several list sizes settled here are relied
// on, or raised further, by CheckAcrossFiles.
void CheckTuning(CatalogueReader& r, const GameTuning& t) {
  if (t.listColors.size() != t.listColorsChar.size()) {
    r.Fail("listColors", "has " + Num(t.listColors.size()) + " colours but listColorsChar has " +
                             Num(t.listColorsChar.size()) + ": both give one colour per colour index");
  }
  if (t.listColors_SkinCustom.size() < 2) {
    r.Fail("listColors_SkinCustom", "needs at least 2 colours (bots draw from its first half)");
  }
  for (size_t i = 0; i < t.listName.size(); ++i) {
    if (t.listName[i].empty()) r.Fail("listName[" + Num(i) + "]", "a bot name must not be empty");
  }
  // A Survival bot coming back at level 0 draws its experience from [1, first threshold).
  if (t.amountKill_NextLevel[0] < 2) {
    // With a threshold of 2 the range [1, 2) holds the single value 1. A threshold of 1 would
    // leave nothing to draw.
    r.Fail("amountKill_NextLevel[0]",
           "is " + Num(t.amountKill_NextLevel[0]) + ", must be at least 2 (a level-0 bot holds 1 experience)");
  }
  // A lost Dudire Dide day reads place 99.
  if (t.amountReward_ByTop.size() < 100) {
    r.Fail("amountReward_ByTop", "has " + Num(t.amountReward_ByTop.size()) +
                                     " entries, needs 100 (places 0..99; a lost Dudire Dide day reads 99)");
  }
  // Zero is allowed, so a place may pay nothing.
  for (size_t i = 0; i < t.amountReward_ByTop.size(); ++i) {
    if (t.amountReward_ByTop[i] < 0) r.Fail("amountReward_ByTop[" + Num(i) + "]", "must not be negative");
  }
  if (t.amountExp_NextRank.empty()) r.Fail("amountExp_NextRank", "needs at least one rank");
  for (size_t i = 0; i < t.amountExp_NextRank.size(); ++i) {
    if (t.amountExp_NextRank[i] < 1) r.Fail("amountExp_NextRank[" + Num(i) + "]", "must be at least 1");
  }
  // Spare badges are accepted; it is a rank without a badge that fails.
  if (t.sprite_Ranks.size() < t.amountExp_NextRank.size()) {
    r.Fail("sprite_Ranks", "has " + Num(t.sprite_Ranks.size()) + " badges for " + Num(t.amountExp_NextRank.size()) +
                               " ranks (amountExp_NextRank): each rank needs one");
  }
  if (t.listContentLoading.empty()) r.Fail("listContentLoading", "needs at least one loading tip");
  if (t.MAX_DAY != 5) {
    // Other rules count on this number: the length of each boss's day list and the total number of
    // days are both computed from MAX_DAY.
    r.Fail("MAX_DAY", "is " + Num(t.MAX_DAY) +
                          ", must be 5: the boss comes on the fifth day of a city and Day Z (day 364) ends the 73rd");
  }
}

// --- files ---

void ReadTuning(const fs::path& folder, GameTuning& t) {
  const json doc = ParseFile(folder, CatalogueLoader::kTuningFile);
  CatalogueReader r(DisplayName(folder, CatalogueLoader::kTuningFile), "", doc);
  r.ReadFields(t);
  // Runs after the fields are filled in and while the reader is still at hand, so a broken rule is
  // reported against the tuning file.
  CheckTuning(r, t);
  r.Finish();
}

// Shared path for the files that hold a single list. readOne gets the reader, the record to fill
// and its index, and also runs the rules of that entry, so a fault inside an entry is reported
// before the files are compared with each other.
template <class T, class F>
void ReadListFile(const fs::path& folder, const char* file, const char* listName, std::vector<T>& out,
                  const char* labelField, F&& readOne) {
  const json doc = ParseFile(folder, file);
  CatalogueReader r(DisplayName(folder, file), "", doc);
  r.ReadEntries(listName, out, labelField, readOne);
  r.Finish();
}

// Keys match save records to catalogue entries, so two entries may never share one.
template <class T>
void CheckUniqueKeys(const std::string& file, const char* listName, const std::vector<T>& list) {
  // Maps each key to the first index that used it. emplace leaves an existing pair alone, so if
  // entries 2 and 5 share a key, the error is placed at entry 5 and names entry 2 as the holder.
  // Two empty keys clash in the same way.
  std::map<std::string, size_t> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    auto [it, fresh] = seen.emplace(list[i].keyID, i);
    if (!fresh) {
      CatalogueReader::FailAt(file, std::string(listName) + "[" + Num(i) + "] \"" + list[i].keyID + "\"", "keyID",
                              "\"" + list[i].keyID + "\" is already the key of entry " + Num(it->second) +
                                  ": keys must be unique (the save finds entries by key)");
    }
  }
}

// Rules that tie one file to another.
void CheckAcrossFiles(const fs::path& folder, const GameTuning& t) {
  // The display names are made up front because a rule here may blame either of the files it
  // compares. The checks below then run in an order where sizes are settled before the lists are
  // indexed.
  const std::string tuning = DisplayName(folder, CatalogueLoader::kTuningFile);
  const std::string ai = DisplayName(folder, CatalogueLoader::kAiFile);
  const std::string maps = DisplayName(folder, CatalogueLoader::kMapsFile);
  const std::string days = DisplayName(folder, CatalogueLoader::kDaysFile);
  const std::string bosses = DisplayName(folder, CatalogueLoader::kBossesFile);
  const std::string abilities = DisplayName(folder, CatalogueLoader::kAbilitiesFile);
  const std::string properties = DisplayName(folder, CatalogueLoader::kPropertiesFile);
  const std::string skins = DisplayName(folder, CatalogueLoader::kCharSkinsFile);
  const std::string weapons = DisplayName(folder, CatalogueLoader::kWeaponsFile);
  auto at = [](const char* list, size_t i) { return std::string(list) + "[" + Num(i) + "]"; };

  if (t.listDataAI.size() < static_cast<size_t>(CatalogueLoader::kZombieAi) + 1) {
    CatalogueReader::FailAt(ai, "", "listDataAI",
                            "has " + Num(t.listDataAI.size()) + " records, needs at least 10 (zombies use record 9)");
  }
  // Holding id to the position means that a record found by index and one found by id are the same
  // record.
  for (size_t i = 0; i < t.listDataAI.size(); ++i) {
    if (t.listDataAI[i].id != static_cast<int>(i)) {
      CatalogueReader::FailAt(ai, at("listDataAI", i), "id",
                              "is " + Num(t.listDataAI[i].id) + ", must equal the entry's position " + Num(i));
    }
  }

  if (t.listMap.empty()) CatalogueReader::FailAt(maps, "", "listMap", "needs at least one map");
  int largestAmountAI = 0;
  int largestMaxAI = 0;
  // With 10 AI records the highest one open to arena maps is 8, leaving record 9 to the zombies.
  // The size test above keeps this value from going negative.
  const int highestArenaAi = static_cast<int>(t.listDataAI.size()) - 2;
  for (size_t i = 0; i < t.listMap.size(); ++i) {
    const Data_Map& m = t.listMap[i];
    // The largest counts are gathered in the same pass that validates the maps, since the three
    // list checks after the loop need the maximum over all of them.
    largestAmountAI = std::max(largestAmountAI, m.amountAI);
    largestMaxAI = std::max(largestMaxAI, m.maxAI);
    if (m.dataAIStart < 0 || m.dataAIStart > highestArenaAi) {
      CatalogueReader::FailAt(maps, at("listMap", i), "dataAIStart",
                              "is " + Num(m.dataAIStart) + ", must be 0.." + Num(highestArenaAi) +
                                  " (a listDataAI record below the last, which is kept for zombies)");
    }
  }
  // A largest amountAI of 50 calls for 51 names.
  if (t.listName.size() < static_cast<size_t>(largestAmountAI) + 1) {
    CatalogueReader::FailAt(tuning, "", "listName",
                            "has " + Num(t.listName.size()) + " names, needs at least " + Num(largestAmountAI + 1) +
                                " (the largest map's amountAI " + Num(largestAmountAI) +
                                ", plus the last name, which is never drawn)");
  }
  // CheckTuning has already made listColors the same length, so this minimum covers both colour
  // lists.
  if (t.listColorsChar.size() < static_cast<size_t>(largestMaxAI)) {
    CatalogueReader::FailAt(tuning, "", "listColorsChar",
                            "has " + Num(t.listColorsChar.size()) + " colours, needs at least " + Num(largestMaxAI) +
                                " (the largest map's maxAI: every character of a table gets its own colour)");
  }
  // CheckTuning already asks for 100 places, so this matters once a map seats more than 100
  // characters.
  if (t.amountReward_ByTop.size() < static_cast<size_t>(largestMaxAI)) {
    CatalogueReader::FailAt(tuning, "", "amountReward_ByTop",
                            "needs an entry for every place of the largest table (" + Num(largestMaxAI) + ")");
  }

  // Progress stops at the last day, and that day is Day Z.
  const size_t dayCount = t.listDataLevel.size() * static_cast<size_t>(t.MAX_DAY);
  // Days are numbered from 0, so a last day of 364 means 365 days, or 73 bosses with 5 days each.
  // The message finds that number by whole division: (364 + 5) / 5 gives 73.
  if (dayCount != static_cast<size_t>(CatalogueLoader::kDayZ) + 1) {
    CatalogueReader::FailAt(days, "", "listDataLevel",
                            "has " + Num(t.listDataLevel.size()) + " bosses (" + Num(dayCount) +
                                " days), needs exactly " + Num((CatalogueLoader::kDayZ + t.MAX_DAY) / t.MAX_DAY) +
                                " so that day " + Num(CatalogueLoader::kDayZ) + " (Day Z) is the last day");
  }
  if (t.listDataBoss.size() < 2) {
    CatalogueReader::FailAt(bosses, "", "listDataBoss",
                            "has " + Num(t.listDataBoss.size()) + " bosses, needs 2 (cities alternate between them)");
  }

  const size_t abilityCount = EnumNames<Ability>::items.size();
  if (t.listAbility.size() != abilityCount) {
    CatalogueReader::FailAt(abilities, "", "listAbility",
                            "has " + Num(t.listAbility.size()) + " entries, needs exactly " + Num(abilityCount) +
                                ": one per Ability, None included, in order");
  }
  // Counts entries, not the sum of their rates: one ability with a high rate is still a single
  // choice, and the offer needs two different ones.
  int offered = 0;
  for (const Data_Ability& a : t.listAbility) offered += a.rate_StartGame > 0 ? 1 : 0;
  if (offered < 2) {
    CatalogueReader::FailAt(
        abilities, "", "listAbility",
        "only " + Num(offered) + " entries have a rate_StartGame above 0; the offer draws two different abilities");
  }
  const size_t propertyCount = EnumNames<Property>::items.size();
  if (t.listProperty.size() != propertyCount) {
    CatalogueReader::FailAt(properties, "", "listProperty",
                            "has " + Num(t.listProperty.size()) + " entries, needs exactly " + Num(propertyCount) +
                                ": one per Property, in order");
  }
  // The extra-weapon cap counts thresholds of amountKill_NextAbility; a cap past
  // the last one would be paid for and never reached.
  const Data_Property& cap = t.listProperty[static_cast<size_t>(Property::BulletCap)];
  // Indexing by Property works because the count was just checked and CheckProperty tied each
  // entry to its position. back() is valid too, since that function demands at least one price and
  // one value more than the prices.
  const float topCap = cap.valueUpgrade.back();
  // With 5 thresholds a top value of 5 passes and 6 fails. Testing the last value is enough, as
  // CheckProperty has refused lists that fall from one level to the next.
  if (topCap > static_cast<float>(t.amountKill_NextAbility.size())) {
    CatalogueReader::FailAt(
        properties, at("listProperty", static_cast<size_t>(Property::BulletCap)) + " \"" + cap.name_Property + "\"",
        "valueUpgrade[" + Num(cap.valueUpgrade.size() - 1) + "]",
        "is " + Real(topCap) + ", but amountKill_NextAbility in " + std::string(CatalogueLoader::kTuningFile) +
            " has only " + Num(t.amountKill_NextAbility.size()) + " thresholds: that level can never be reached");
  }

  // Character skins.
  CheckUniqueKeys(skins, "listCharSkin", t.listCharSkin);
  auto skinEntry = [&](size_t i) { return at("listCharSkin", i) + " \"" + t.listCharSkin[i].keyID + "\""; };
  // Uses the second migrated skin as the highest index needed: skin 34 calls for 35 entries. The
  // later loops over kColourSets and kMigratedSkins index the list without a test of their own, so
  // a higher skin added to either table must raise this minimum as well.
  const size_t leastSkins = static_cast<size_t>(CatalogueLoader::kMigratedSkins[1].skin) + 1;
  if (t.listCharSkin.size() < leastSkins) {
    CatalogueReader::FailAt(
        skins, "", "listCharSkin",
        "has " + Num(t.listCharSkin.size()) + " skins, needs at least " + Num(leastSkins) +
            " (0 plain, colour sets 21..32, and the old sets 32 and 34 the save moves owners from)");
  }
  const Data_CharSkin& plain = t.listCharSkin[0];
  // The conditions are joined with "or", so a single departure from the plain body is enough to
  // fail. The message lists them all because it does not tell which one broke.
  if (plain.type != CharSkin_Type::None || plain.idMaterial != -1 || plain.costUnlock != 0 ||
      plain.property != Property_CharSkin::None || !plain.listComponent.empty()) {
    CatalogueReader::FailAt(
        skins, skinEntry(0), "",
        "entry 0 is the plain body everyone owns: type None, no idMaterial, no cost, no bonus, no parts");
  }
  // The shop and the skin offer preview a skin by its slot; only the plain body has none.
  for (size_t i = 1; i < t.listCharSkin.size(); ++i) {
    if (t.listCharSkin[i].type == CharSkin_Type::None) {
      CatalogueReader::FailAt(skins, skinEntry(i), "type",
                              "is None: only entry 0, the plain body, has no slot (Hat, Pants, Shield or Set)");
    }
  }
  const int colourCount = static_cast<int>(t.listColorsChar.size());
  // Entry 0 takes part as well and passes with -1. With 12 colours, the accepted values are -1 to
  // 11.
  for (size_t i = 0; i < t.listCharSkin.size(); ++i) {
    const int m = t.listCharSkin[i].idMaterial;
    if (m < -1 || m >= colourCount) {
      CatalogueReader::FailAt(skins, skinEntry(i), "idMaterial",
                              "is " + Num(m) + ", must be -1 (none) or a colour index 0.." + Num(colourCount - 1) +
                                  " of listColorsChar in " + std::string(CatalogueLoader::kTuningFile));
    }
  }
  // The value is an exclusive upper bound, so it may equal the number of skins. This test must
  // precede the loop below, which uses it as the limit for indexing.
  if (static_cast<size_t>(t.idMaxCharSkin_NoSet) > t.listCharSkin.size()) {
    CatalogueReader::FailAt(
        tuning, "", "idMaxCharSkin_NoSet",
        "is " + Num(t.idMaxCharSkin_NoSet) + ", beyond the " + Num(t.listCharSkin.size()) + " character skins");
  }
  // Starts at 1 because entry 0 was already held to -1 above. A bound of 20 covers skins 1 to 19.
  for (int i = 1; i < t.idMaxCharSkin_NoSet; ++i) {
    if (t.listCharSkin[static_cast<size_t>(i)].idMaterial != -1) {
      CatalogueReader::FailAt(skins, skinEntry(static_cast<size_t>(i)), "idMaterial",
                              "must be -1: bots of any colour draw skins 1.." + Num(t.idMaxCharSkin_NoSet - 1) +
                                  " (idMaxCharSkin_NoSet), so none of them may force a colour");
    }
  }
  // Checks the fixed pairs of colour and skin from both sides: the skin must be a Set, and it must
  // carry the very colour that leads bots to it. Reordering the skins file therefore fails here
  // instead of dressing bots in the wrong colour.
  for (const auto& set : CatalogueLoader::kColourSets) {
    const Data_CharSkin& s = t.listCharSkin[static_cast<size_t>(set.skin)];
    if (s.type != CharSkin_Type::Set || s.idMaterial != set.colour) {
      CatalogueReader::FailAt(skins, skinEntry(static_cast<size_t>(set.skin)), "idMaterial",
                              "bots of colour " + Num(set.colour) + " wear skin " + Num(set.skin) +
                                  " as their colour set: it must be a Set with idMaterial " + Num(set.colour));
    }
  }
  // Old sets are tied to both a position and a key, so moving one of these skins or renaming its
  // key is refused.
  for (const auto& old : CatalogueLoader::kMigratedSkins) {
    if (t.listCharSkin[static_cast<size_t>(old.skin)].keyID != old.keyID) {
      CatalogueReader::FailAt(
          skins, skinEntry(static_cast<size_t>(old.skin)), "keyID",
          "must be \"" + std::string(old.keyID) + "\": the save moves owners of that old set by it");
    }
  }

  // Weapons.
  if (t.listWeapon.empty()) CatalogueReader::FailAt(weapons, "", "listWeapon", "needs at least one weapon");
  CheckUniqueKeys(weapons, "listWeapon", t.listWeapon);

  // The list size is cast to int on purpose: compared as unsigned, -1 would turn into a huge
  // number and the "off" setting would be refused.
  if (t.idSurvival_Map < -1 || t.idSurvival_Map >= static_cast<int>(t.listMap.size())) {
    CatalogueReader::FailAt(
        tuning, "", "debug.idSurvival_Map",
        "is " + Num(t.idSurvival_Map) + ", must be -1 (off) or a map 0.." + Num(t.listMap.size() - 1));
  }
  // The limit is the number of entries in listDataLevel, one per city's run of days, and not the
  // shorter listDataBoss that cities alternate between.
  if (t.idZombieCity_Boss < -1 || t.idZombieCity_Boss >= static_cast<int>(t.listDataLevel.size())) {
    CatalogueReader::FailAt(
        tuning, "", "debug.idZombieCity_Boss",
        "is " + Num(t.idZombieCity_Boss) + ", must be -1 (off) or a boss 0.." + Num(t.listDataLevel.size() - 1));
  }
}

}  // namespace

// Fills a local GameTuning and returns it after the last check, so a failure at any step leaves by
// exception and the caller does not receive a partly read catalogue.
GameTuning CatalogueLoader::Load(const fs::path& folder) {
  GameTuning t;
  ReadTuning(folder, t);
  ReadListFile(folder, kAiFile, "listDataAI", t.listDataAI, nullptr,
               [](CatalogueReader& r, Data_AI& a, size_t) { r.ReadFields(a); });
  ReadListFile(folder, kMapsFile, "listMap", t.listMap, nullptr, [](CatalogueReader& r, Data_Map& m, size_t) {
    r.ReadFields(m);
    CheckMap(r, m);
  });
  // Captures t by reference to reach MAX_DAY, which is why the tuning file has to be read before
  // this one.
  ReadListFile(folder, kDaysFile, "listDataLevel", t.listDataLevel, nullptr,
               [&](CatalogueReader& r, Data_ListLevel& boss, size_t) {
                 r.ReadFields(boss);
                 CheckBossDays(r, boss, t.MAX_DAY);
               });
  ReadListFile(folder, kBossesFile, "listDataBoss", t.listDataBoss, nullptr,
               [](CatalogueReader& r, Data_Boss& b, size_t) { r.ReadFields(b); });
  ReadListFile(folder, kAbilitiesFile, "listAbility", t.listAbility, "name_Ability",
               [](CatalogueReader& r, Data_Ability& a, size_t i) {
                 r.ReadFields(a);
                 CheckAbility(r, a, i);
               });
  ReadListFile(folder, kPropertiesFile, "listProperty", t.listProperty, "name_Property",
               [](CatalogueReader& r, Data_Property& p, size_t i) {
                 r.ReadFields(p);
                 CheckProperty(r, p, i);
               });
  ReadListFile(folder, kCharSkinsFile, "listCharSkin", t.listCharSkin, "keyID",
               [](CatalogueReader& r, Data_CharSkin& s, size_t) {
                 r.ReadFields(s);
                 CheckCharSkin(r, s);
               });
  // ReadWeapon is passed directly because it already takes the reader, the record and the index;
  // it needs the index to give the projectile its default id.
  ReadListFile(folder, kWeaponsFile, "listWeapon", t.listWeapon, "keyID", ReadWeapon);
  // Has to stay last: it reads lists from all the files above, and a list not yet loaded would
  // look empty and fail its size rule.
  CheckAcrossFiles(folder, t);
  return t;
}
