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

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string Num(int v) { return std::to_string(v); }
std::string Num(size_t v) { return std::to_string(v); }
std::string Real(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// "catalogues/weapons.json": the folder's own name and the file, as the
// person who edits them sees them.
std::string DisplayName(const fs::path& folder, const char* file) {
  fs::path f = folder.lexically_normal();
  if (f.filename().empty()) f = f.parent_path();
  std::string dir = f.filename().string();
  return dir.empty() ? std::string(file) : dir + "/" + file;
}

json ParseFile(const fs::path& folder, const char* file) {
  const std::string shown = DisplayName(folder, file);
  std::ifstream in(folder / file, std::ios::binary);
  if (!in) throw CatalogueError(shown + ": cannot open the file (missing from the catalogues folder?)");
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  try {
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
    std::string what = e.what();
    size_t at = what.find("syntax error");
    if (at != std::string::npos) what = what.substr(at);
    throw CatalogueError(shown + ": line " + Num(line) + ", column " + Num(column) +
                         ": not valid JSON: " + what);
  }
}

// Abilities the match has no effect for; offering one would sell nothing.
constexpr Ability kAbilitiesWithoutEffect[] = {Ability::None, Ability::Explosive, Ability::NailTrap,
                                               Ability::BladeCircle, Ability::ChasingWeapon,
                                               Ability::GrowingBullet};

// --- field rules used by the record readers ---

void AtLeast(CatalogueReader& r, const char* field, int value, int least, const std::string& why = "") {
  if (value < least) {
    r.Fail(field, "is " + Num(value) + ", must be at least " + Num(least) + (why.empty() ? "" : " (" + why + ")"));
  }
}

void Within(CatalogueReader& r, const char* field, int value, int lo, int hi, const std::string& why = "") {
  if (value < lo || value > hi) {
    r.Fail(field, "is " + Num(value) + ", must be " + Num(lo) + ".." + Num(hi) + (why.empty() ? "" : " (" + why + ")"));
  }
}

void Positive(CatalogueReader& r, const char* field, float value) {
  if (!(value > 0.0f)) r.Fail(field, "is " + Real(value) + ", must be above 0");
}

void NotNegative(CatalogueReader& r, const char* field, float value) {
  if (value < 0.0f) r.Fail(field, "is " + Real(value) + ", must not be negative");
}

void NotEmpty(CatalogueReader& r, const char* field, const std::string& value) {
  if (value.empty()) r.Fail(field, "must not be empty");
}

void Percent(CatalogueReader& r, const char* field, int value) { Within(r, field, value, 0, 100, "a percent"); }

void IdIsIndex(CatalogueReader& r, int id, size_t index) {
  if (id != static_cast<int>(index)) {
    r.Fail("id", "is " + Num(id) + ", must equal the entry's position " + Num(index) +
                     " (entries are identified by position)");
  }
}

// A _Min/_Max pair of seconds.
void ReadTimeRange(CatalogueReader& r, const std::string& base, float& lo, float& hi) {
  const std::string minName = base + "_Min";
  const std::string maxName = base + "_Max";
  r.Read(minName.c_str(), lo);
  r.Read(maxName.c_str(), hi);
  NotNegative(r, minName.c_str(), lo);
  if (hi < lo) {
    r.Fail(maxName, "is " + Real(hi) + ", below " + minName + " " + Real(lo) +
                        " (a range runs from _Min up to _Max)");
  }
}

void ReadStrictlyRising(CatalogueReader& r, const char* field, std::vector<int>& out, size_t least) {
  r.Read(field, out);
  if (out.size() < least) {
    r.Fail(field, "has " + Num(out.size()) + " entries, needs at least " + Num(least));
  }
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] < 1) r.Fail(std::string(field) + "[" + Num(i) + "]", "is " + Num(out[i]) + ", must be at least 1");
    if (i > 0 && out[i] <= out[i - 1]) {
      r.Fail(std::string(field) + "[" + Num(i) + "]",
             "is " + Num(out[i]) + ", not above the entry before (" + Num(out[i - 1]) +
                 "): thresholds must rise");
    }
  }
}

// --- records ---

void ReadAI(CatalogueReader& r, Data_AI& a) {
  r.Read("id", a.id);
  r.Read("rate_MoveToEnemy", a.rate_MoveToEnemy);
  Percent(r, "rate_MoveToEnemy", a.rate_MoveToEnemy);
  ReadTimeRange(r, "time_MoveToEnemy", a.time_MoveToEnemy_Min, a.time_MoveToEnemy_Max);
  r.Read("isMoveRangeAttack", a.isMoveRangeAttack);
  ReadTimeRange(r, "time_MoveRangeAttack", a.time_MoveRangeAttack_Min, a.time_MoveRangeAttack_Max);
  r.ReadOptional("isDelayAttack", a.isDelayAttack);
  ReadTimeRange(r, "time_DelayAttack", a.time_DelayAttack_Min, a.time_DelayAttack_Max);
  ReadTimeRange(r, "time_Attack", a.time_Attack_Min, a.time_Attack_Max);
  r.Read("rate_NewNode", a.rate_NewNode);
  Percent(r, "rate_NewNode", a.rate_NewNode);
  r.ReadOptional("isMoveEnemy_Dodge", a.isMoveEnemy_Dodge);
  ReadTimeRange(r, "time_MoveDodge", a.time_MoveDodge_Min, a.time_MoveDodge_Max);
  ReadTimeRange(r, "time_MoveEnemy_Run", a.time_MoveEnemy_Run_Min, a.time_MoveEnemy_Run_Max);
  ReadTimeRange(r, "time_MoveEnemy_Idle", a.time_MoveEnemy_Idle_Min, a.time_MoveEnemy_Idle_Max);
  r.Read("rate_MoveToItem", a.rate_MoveToItem);
  if (a.rate_MoveToItem < 0.0f || a.rate_MoveToItem > 100.0f) {
    r.Fail("rate_MoveToItem", "is " + Real(a.rate_MoveToItem) + ", must be 0..100 (a percent)");
  }
  r.Read("isNoAttack", a.isNoAttack);
  r.ReadOptional("isNoStartAttack", a.isNoStartAttack);
  r.ReadOptional("isMoveEnemy_Excape", a.isMoveEnemy_Excape);
  r.ReadOptional("isMoveEnemy_Chase", a.isMoveEnemy_Chase);
  r.ReadOptional("levelStart", a.levelStart);
  r.ReadOptional("hpStart", a.hpStart);
}

void ReadLevel(CatalogueReader& r, Data_Level& d) {
  r.Read("amountEnemy", d.amountEnemy);
  AtLeast(r, "amountEnemy", d.amountEnemy, 1);
  r.Read("maxEnemyExist", d.maxEnemyExist);
  Within(r, "maxEnemyExist", d.maxEnemyExist, 2, 10,
         "the user and up to 9 zombies: the zombie city seats no more");
  // The day starts with a full table whatever the count, so the count must cover it.
  if (d.amountEnemy < d.maxEnemyExist - 1) {
    r.Fail("amountEnemy", "is " + Num(d.amountEnemy) + ", below the " + Num(d.maxEnemyExist - 1) +
                              " zombies that start (maxEnemyExist - 1): the day would hold more than it counts");
  }
  r.Read("multi_Speed", d.multi_Speed);
  Positive(r, "multi_Speed", d.multi_Speed);
  r.Read("rate_Dog", d.rate_Dog);
  Percent(r, "rate_Dog", d.rate_Dog);
  r.Read("rate_MiniBoss", d.rate_MiniBoss);
  Percent(r, "rate_MiniBoss", d.rate_MiniBoss);
  // One roll in [0, 100) decides: below rate_Dog a dog, from 100 - rate_MiniBoss a mini boss.
  if (d.rate_Dog + d.rate_MiniBoss > 100) {
    r.Fail("rate_MiniBoss", "is " + Num(d.rate_MiniBoss) + " with rate_Dog " + Num(d.rate_Dog) +
                                ": together they must stay within 100, or dogs take the mini bosses' rolls");
  }
  r.ReadObject("AI", [&](CatalogueReader& c) { ReadAI(c, d.AI); }, /*required=*/false);
}

void ReadMap(CatalogueReader& r, Data_Map& m, size_t index) {
  r.Read("id", m.id);
  IdIsIndex(r, m.id, index);
  r.Read("formUI", m.formUI);
  if (EnumName(m.formUI).find("GamePlay") == std::string_view::npos) {
    r.Fail("formUI", "is " + std::string(EnumName(m.formUI)) +
                         ", an arena map must play on a FormGamePlay_ form");
  }
  r.Read("amountAI", m.amountAI);
  r.Read("maxAI", m.maxAI);
  Within(r, "maxAI", m.maxAI, 2, 11, "the user and up to 10 bots: the arena start groups seat 10");
  if (m.amountAI < m.maxAI) {
    r.Fail("amountAI", "is " + Num(m.amountAI) + ", below maxAI " + Num(m.maxAI) +
                           " (the field starts with maxAI - 1 bots and amountAI - 1 to come)");
  }
  r.Read("icon", m.icon);
  NotEmpty(r, "icon", m.icon);
  r.Read("dataAIStart", m.dataAIStart);
}

void ReadAbility(CatalogueReader& r, Data_Ability& a, size_t index) {
  r.Read("id", a.id);
  IdIsIndex(r, a.id, index);
  r.Read("ability_Type", a.ability_Type);
  if (EnumValue(a.ability_Type) != static_cast<int>(index)) {
    r.Fail("ability_Type", "is " + std::string(EnumName(a.ability_Type)) + ", entry " + Num(index) +
                               " must be " + std::string(EnumName(static_cast<Ability>(index))) +
                               " (one entry per Ability, in order)");
  }
  r.Read("name_Ability", a.name_Ability);
  NotEmpty(r, "name_Ability", a.name_Ability);
  r.Read("des", a.des);
  r.Read("icon", a.icon);
  r.Read("rate_StartGame", a.rate_StartGame);
  AtLeast(r, "rate_StartGame", a.rate_StartGame, 0, "a draw weight");
  const bool inert = std::find(std::begin(kAbilitiesWithoutEffect), std::end(kAbilitiesWithoutEffect),
                               a.ability_Type) != std::end(kAbilitiesWithoutEffect);
  if (inert && a.rate_StartGame != 0) {
    r.Fail("rate_StartGame", "is " + Num(a.rate_StartGame) + ", must be 0: " + std::string(EnumName(a.ability_Type)) +
                                 " does nothing in a match, so it is never offered");
  }
  r.ReadOptional("rate_VideoAds", a.rate_VideoAds);
}

void ReadProperty(CatalogueReader& r, Data_Property& p, size_t index) {
  r.Read("id", p.id);
  IdIsIndex(r, p.id, index);
  r.Read("type", p.type);
  if (EnumValue(p.type) != static_cast<int>(index)) {
    r.Fail("type", "is " + std::string(EnumName(p.type)) + ", entry " + Num(index) + " must be " +
                       std::string(EnumName(static_cast<Property>(index))) +
                       " (listProperty is indexed by Property)");
  }
  r.ReadOptional("name_Property", p.name_Property);
  r.Read("des", p.des);
  r.Read("icon", p.icon);
  r.Read("valueUpgrade", p.valueUpgrade);
  r.Read("costUpgrade", p.costUpgrade);
  // Level L shows des[L] and applies valueUpgrade[L]; costUpgrade[L] buys L + 1.
  const size_t levels = p.costUpgrade.size() + 1;
  if (p.costUpgrade.empty()) r.Fail("costUpgrade", "must list at least one price");
  if (p.valueUpgrade.size() != levels) {
    r.Fail("valueUpgrade", "has " + Num(p.valueUpgrade.size()) + " values, needs " + Num(levels) +
                               ": one per level 0.." + Num(levels - 1) + " (one more than costUpgrade)");
  }
  if (p.des.size() != levels) {
    r.Fail("des", "has " + Num(p.des.size()) + " texts, needs " + Num(levels) +
                      ": one per level 0.." + Num(levels - 1) + " (one more than costUpgrade)");
  }
  for (size_t i = 0; i < p.costUpgrade.size(); ++i) {
    if (p.costUpgrade[i] < 1) {
      r.Fail("costUpgrade[" + Num(i) + "]", "is " + Num(p.costUpgrade[i]) + ", a price must be at least 1");
    }
  }
  for (size_t i = 1; i < p.valueUpgrade.size(); ++i) {
    if (p.valueUpgrade[i] < p.valueUpgrade[i - 1]) {
      r.Fail("valueUpgrade[" + Num(i) + "]", "is below the level before: an upgrade must not make things worse");
    }
  }
  // The shield counts valueUpgrade charges while the home screen lights one icon per level.
  if (p.type == Property::ShieldTime) {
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
      if (v < 0.0f || v != static_cast<float>(static_cast<int>(v))) {
        r.Fail("valueUpgrade[" + Num(i) + "]", "is " + Real(v) + ", must be a whole number of levels, 0 or more");
      }
    }
  }
}

void ReadBoss(CatalogueReader& r, Data_Boss& b, size_t index) {
  r.Read("id", b.id);
  IdIsIndex(r, b.id, index);
  r.Read("sprite_Boss", b.sprite_Boss);
  NotEmpty(r, "sprite_Boss", b.sprite_Boss);
  r.Read("pos_Hat", b.pos_Hat);
  r.Read("rot_Hat", b.rot_Hat);
  r.Read("sca_Hat", b.sca_Hat);
  Positive(r, "sca_Hat", b.sca_Hat);
  r.Read("mesh_Hat", b.mesh_Hat);
  NotEmpty(r, "mesh_Hat", b.mesh_Hat);
}

void ReadComponent(CatalogueReader& r, CharSkin_Component& c) {
  r.Read("skeleton", c.skeleton);
  if (c.skeleton == CharSkin_Skeleton::None) r.Fail("skeleton", "a part must hang on a real slot, not None");
  r.Read("pos_Skin", c.pos_Skin);
  r.Read("rot_Skin", c.rot_Skin);
  r.Read("sca_Skin", c.sca_Skin);
  Positive(r, "sca_Skin", c.sca_Skin);
  r.Read("isSkinMesh", c.isSkinMesh);
  r.ReadOptional("obj_3D", c.obj_3D);
  if (!c.isSkinMesh && c.obj_3D.empty()) {
    r.Fail("obj_3D", "missing: a part that is not the slot's own body mesh needs a model");
  }
  r.ReadOptional("texture", c.texture);
  r.ReadOptional("pos_Skin_Offer", c.pos_Skin_Offer);
  r.ReadOptional("rot_Skin_Offer", c.rot_Skin_Offer);
  r.ReadOptional("sca_Skin_Offer", c.sca_Skin_Offer);
  Positive(r, "sca_Skin_Offer", c.sca_Skin_Offer);
}

void ReadCharSkin(CatalogueReader& r, Data_CharSkin& s) {
  r.Read("keyID", s.keyID);
  NotEmpty(r, "keyID", s.keyID);
  r.Read("nameCharSkin", s.nameCharSkin);
  NotEmpty(r, "nameCharSkin", s.nameCharSkin);
  r.Read("type", s.type);
  r.Read("property", s.property);
  r.Read("valueProperty", s.valueProperty);
  Within(r, "valueProperty", s.valueProperty, 0, 100, "a bonus in percent");
  if (s.property == Property_CharSkin::None && s.valueProperty != 0) {
    r.Fail("valueProperty", "is " + Num(s.valueProperty) + " but property is None: the bonus would never apply");
  }
  r.Read("costUnlock", s.costUnlock);
  AtLeast(r, "costUnlock", s.costUnlock, 0);
  r.Read("amountVideoAds", s.amountVideoAds);
  AtLeast(r, "amountVideoAds", s.amountVideoAds, 0);
  r.ReadOptional("HideOnIOS", s.HideOnIOS);
  r.ReadOptional("idMaterial", s.idMaterial);
  r.ReadOptional("texure_Skin", s.texure_Skin);
  r.ReadOptional("iconSkin", s.iconSkin);
  r.ReadList("listComponent", s.listComponent,
             [](CatalogueReader& c, CharSkin_Component& part, size_t) { ReadComponent(c, part); });
  const bool loosePart = s.type == CharSkin_Type::Hat || s.type == CharSkin_Type::Pants ||
                         s.type == CharSkin_Type::Shield;
  if (loosePart && (s.listComponent.empty() || s.listComponent[0].isSkinMesh)) {
    r.Fail("listComponent", "a " + std::string(EnumName(s.type)) +
                                " needs a model as its first part (the shop previews part 0)");
  }
}

void ReadProjectile(CatalogueReader& r, DamageEntityTemplate& d, size_t weaponIndex) {
  d.idWeapon = static_cast<int>(weaponIndex);
  r.ReadOptional("idWeapon", d.idWeapon);
  if (d.idWeapon != static_cast<int>(weaponIndex)) {
    r.Fail("idWeapon", "is " + Num(d.idWeapon) + ", must be the weapon's position " + Num(weaponIndex) +
                           " (projectiles are pooled by it)");
  }
  r.ReadOptional("isWeaponRotate", d.isWeaponRotate);
  r.Read("lifeTime", d.lifeTime);
  Positive(r, "lifeTime", d.lifeTime);
  r.Read("spawnForwardOffset", d.spawnForwardOffset);
  NotNegative(r, "spawnForwardOffset", d.spawnForwardOffset);
  r.Read("speed", d.speed);
  Positive(r, "speed", d.speed);
  r.Read("speedRotate", d.speedRotate);
  r.Read("isRotate", d.isRotate);
  r.Read("isRotate_Y", d.isRotate_Y);
  r.Read("isComeBack", d.isComeBack);
  r.Read("audioClip_GamePlay", d.audioClip_GamePlay);
  r.Read("audioClip_ZombieCity", d.audioClip_ZombieCity);
  r.Read("audioClip_Attack", d.audioClip_Attack);
}

void ReadWeapon(CatalogueReader& r, WeaponData& w, size_t index) {
  r.Read("keyID", w.keyID);
  NotEmpty(r, "keyID", w.keyID);
  r.Read("nameWeapon", w.nameWeapon);
  NotEmpty(r, "nameWeapon", w.nameWeapon);
  r.Read("info", w.info);
  r.Read("costUnlock", w.costUnlock);
  AtLeast(r, "costUnlock", w.costUnlock, 0);
  r.Read("amountVideoAds", w.amountVideoAds);
  AtLeast(r, "amountVideoAds", w.amountVideoAds, 0);
  if (index == 0 && (w.costUnlock != 0 || w.amountVideoAds != 0)) {
    r.Fail(w.costUnlock != 0 ? "costUnlock" : "amountVideoAds",
           "the first weapon is everyone's from the start: it must cost nothing and need no video");
  }
  r.Read("rangeAttackUI", w.rangeAttackUI);
  Positive(r, "rangeAttackUI", w.rangeAttackUI);
  r.Read("pos_WeaponUI", w.pos_WeaponUI);
  r.Read("rot_WeaponUI", w.rot_WeaponUI);
  r.Read("sca_WeaponUI", w.sca_WeaponUI);
  Positive(r, "sca_WeaponUI", w.sca_WeaponUI);
  r.Read("rightHandObject", w.rightHandObject);
  NotEmpty(r, "rightHandObject", w.rightHandObject);
  r.ReadObject("damagePrefab", [&](CatalogueReader& c) { ReadProjectile(c, w.damagePrefab, index); });
  r.Read("idMat_Bright", w.idMat_Bright);
  r.ReadList("listSkin", w.listSkin, [](CatalogueReader& c, WeaponSkinData& skin, size_t) {
    c.Read("listColor", skin.listColor);
    c.ReadOptional("texture", skin.texture);
  });
  if (w.listSkin.size() < 3) {
    r.Fail("listSkin", "has " + Num(w.listSkin.size()) +
                           (w.listSkin.size() == 1 ? " skin" : " skins") +
                           ", every weapon needs at least 3 (0 custom colours, 1 and 2 free)");
  }
  const size_t colours = w.listSkin[0].listColor.size();
  if (colours == 0) r.Fail("listSkin[0].listColor", "must give one colour per material of the hand model");
  for (size_t i = 1; i < w.listSkin.size(); ++i) {
    if (w.listSkin[i].listColor.size() != colours) {
      r.Fail("listSkin[" + Num(i) + "].listColor",
             "has " + Num(w.listSkin[i].listColor.size()) + " colours but skin 0 has " + Num(colours) +
                 ": every skin gives one colour per material of the same model");
    }
  }
  Within(r, "idMat_Bright", w.idMat_Bright, 0, static_cast<int>(colours) - 1,
         "a material of the hand model, which has " + Num(colours));
}

// --- files ---

void ReadTuning(const fs::path& folder, GameTuning& t) {
  const json doc = ParseFile(folder, CatalogueLoader::kTuningFile);
  CatalogueReader r(DisplayName(folder, CatalogueLoader::kTuningFile), "", doc);
  r.ReadOptional("leaderCount", t.leaderCount);
  r.Read("maxHP", t.maxHP);
  AtLeast(r, "maxHP", t.maxHP, 1);
  r.Read("moveSpeed", t.moveSpeed);
  Positive(r, "moveSpeed", t.moveSpeed);
  r.Read("hugeBase", t.hugeBase);
  Positive(r, "hugeBase", t.hugeBase);
  r.Read("hugeLevelUp", t.hugeLevelUp);
  NotNegative(r, "hugeLevelUp", t.hugeLevelUp);
  r.Read("time", t.time);
  Positive(r, "time", t.time);
  r.Read("listColors", t.listColors);
  r.Read("listColorsChar", t.listColorsChar);
  if (t.listColors.size() != t.listColorsChar.size()) {
    r.Fail("listColors", "has " + Num(t.listColors.size()) + " colours but listColorsChar has " +
                             Num(t.listColorsChar.size()) + ": both give one colour per colour index");
  }
  r.Read("listColors_SkinCustom", t.listColors_SkinCustom);
  if (t.listColors_SkinCustom.size() < 2) {
    r.Fail("listColors_SkinCustom", "needs at least 2 colours (bots draw from its first half)");
  }
  r.Read("listName", t.listName);
  for (size_t i = 0; i < t.listName.size(); ++i) {
    if (t.listName[i].empty()) r.Fail("listName[" + Num(i) + "]", "a bot name must not be empty");
  }
  ReadStrictlyRising(r, "amountKill_NextLevel", t.amountKill_NextLevel, 1);
  // A Survival bot coming back at level 0 draws its experience from [1, first threshold).
  if (t.amountKill_NextLevel[0] < 2) {
    r.Fail("amountKill_NextLevel[0]", "is " + Num(t.amountKill_NextLevel[0]) +
                                          ", must be at least 2 (a level-0 bot holds 1 experience)");
  }
  ReadStrictlyRising(r, "amountKill_NextAbility", t.amountKill_NextAbility, 2);
  r.Read("amountReward_ByTop", t.amountReward_ByTop);
  // A lost Dudire Dide day reads place 99.
  if (t.amountReward_ByTop.size() < 100) {
    r.Fail("amountReward_ByTop", "has " + Num(t.amountReward_ByTop.size()) +
                                     " entries, needs 100 (places 0..99; a lost Dudire Dide day reads 99)");
  }
  for (size_t i = 0; i < t.amountReward_ByTop.size(); ++i) {
    if (t.amountReward_ByTop[i] < 0) r.Fail("amountReward_ByTop[" + Num(i) + "]", "must not be negative");
  }
  r.Read("amountExp_NextRank", t.amountExp_NextRank);
  if (t.amountExp_NextRank.empty()) r.Fail("amountExp_NextRank", "needs at least one rank");
  for (size_t i = 0; i < t.amountExp_NextRank.size(); ++i) {
    if (t.amountExp_NextRank[i] < 1) r.Fail("amountExp_NextRank[" + Num(i) + "]", "must be at least 1");
  }
  r.Read("sprite_Ranks", t.sprite_Ranks);
  if (t.sprite_Ranks.size() < t.amountExp_NextRank.size()) {
    r.Fail("sprite_Ranks", "has " + Num(t.sprite_Ranks.size()) + " badges for " +
                               Num(t.amountExp_NextRank.size()) + " ranks (amountExp_NextRank): each rank needs one");
  }
  r.Read("iconMapComingSoon", t.iconMapComingSoon);
  r.Read("listContentLoading", t.listContentLoading);
  if (t.listContentLoading.empty()) r.Fail("listContentLoading", "needs at least one loading tip");
  r.ReadOptional("idContentLoading", t.idContentLoading);
  r.ReadOptional("idImageLoading", t.idImageLoading);
  r.ReadOptional("MAX_DAY", t.MAX_DAY);
  if (t.MAX_DAY != 5) {
    r.Fail("MAX_DAY", "is " + Num(t.MAX_DAY) +
                          ", must be 5: the boss comes on the fifth day of a city and Day Z (day 364) ends the 73rd");
  }
  r.ReadOptional("idMaxCharSkin_NoSet", t.idMaxCharSkin_NoSet);
  AtLeast(r, "idMaxCharSkin_NoSet", t.idMaxCharSkin_NoSet, 2);
  r.ReadOptional("goldEarningMax", t.goldEarningMax);
  r.ReadOptional("timeVideoAds", t.timeVideoAds);
  r.ReadOptional("speedRotateCrown", t.speedRotateCrown);
  r.ReadOptional("characterLayer", t.characterLayer);
  Within(r, "characterLayer", t.characterLayer, 0, 31, "a physics layer");
  r.ReadOptional("frameRate", t.frameRate);
  AtLeast(r, "frameRate", t.frameRate, 1);
  r.ReadObject(
      "debug",
      [&](CatalogueReader& d) {
        d.ReadOptional("isNoUIGamePlay", t.isNoUIGamePlay);
        d.ReadOptional("isUndying", t.isUndying);
        d.ReadOptional("isCheatGold", t.isCheatGold);
        d.ReadOptional("isSkipTut", t.isSkipTut);
        d.ReadOptional("idSurvival_Map", t.idSurvival_Map);
        d.ReadOptional("idZombieCity_Boss", t.idZombieCity_Boss);
        d.ReadOptional("isNoBanner", t.isNoBanner);
        d.ReadOptional("isReset", t.isReset);
        d.ReadOptional("isRenderLevel", t.isRenderLevel);
        d.ReadOptional("play_FirstOpen", t.play_FirstOpen);
      },
      /*required=*/false);
  r.Finish();
}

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
  for (size_t i = 0; i < t.listDataAI.size(); ++i) {
    if (t.listDataAI[i].id != static_cast<int>(i)) {
      CatalogueReader::FailAt(ai, at("listDataAI", i), "id",
                              "is " + Num(t.listDataAI[i].id) + ", must equal the entry's position " + Num(i));
    }
  }

  if (t.listMap.empty()) CatalogueReader::FailAt(maps, "", "listMap", "needs at least one map");
  int largestAmountAI = 0;
  int largestMaxAI = 0;
  const int highestArenaAi = static_cast<int>(t.listDataAI.size()) - 2;
  for (size_t i = 0; i < t.listMap.size(); ++i) {
    const Data_Map& m = t.listMap[i];
    largestAmountAI = std::max(largestAmountAI, m.amountAI);
    largestMaxAI = std::max(largestMaxAI, m.maxAI);
    if (m.dataAIStart < 0 || m.dataAIStart > highestArenaAi) {
      CatalogueReader::FailAt(maps, at("listMap", i), "dataAIStart",
                              "is " + Num(m.dataAIStart) + ", must be 0.." + Num(highestArenaAi) +
                                  " (a listDataAI record below the last, which is kept for zombies)");
    }
  }
  if (t.listName.size() < static_cast<size_t>(largestAmountAI) + 1) {
    CatalogueReader::FailAt(tuning, "", "listName",
                            "has " + Num(t.listName.size()) + " names, needs at least " + Num(largestAmountAI + 1) +
                                " (the largest map's amountAI " + Num(largestAmountAI) +
                                ", plus the last name, which is never drawn)");
  }
  if (t.listColorsChar.size() < static_cast<size_t>(largestMaxAI)) {
    CatalogueReader::FailAt(tuning, "", "listColorsChar",
                            "has " + Num(t.listColorsChar.size()) + " colours, needs at least " + Num(largestMaxAI) +
                                " (the largest map's maxAI: every character of a table gets its own colour)");
  }
  if (t.amountReward_ByTop.size() < static_cast<size_t>(largestMaxAI)) {
    CatalogueReader::FailAt(tuning, "", "amountReward_ByTop",
                            "needs an entry for every place of the largest table (" + Num(largestMaxAI) + ")");
  }

  // Progress stops at the last day, and that day is Day Z.
  const size_t dayCount = t.listDataLevel.size() * static_cast<size_t>(t.MAX_DAY);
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
  int offered = 0;
  for (const Data_Ability& a : t.listAbility) offered += a.rate_StartGame > 0 ? 1 : 0;
  if (offered < 2) {
    CatalogueReader::FailAt(abilities, "", "listAbility",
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
  const float topCap = cap.valueUpgrade.back();
  if (topCap > static_cast<float>(t.amountKill_NextAbility.size())) {
    CatalogueReader::FailAt(properties, at("listProperty", static_cast<size_t>(Property::BulletCap)) + " \"" +
                                            cap.name_Property + "\"",
                            "valueUpgrade[" + Num(cap.valueUpgrade.size() - 1) + "]",
                            "is " + Real(topCap) + ", but amountKill_NextAbility in " +
                                std::string(CatalogueLoader::kTuningFile) + " has only " +
                                Num(t.amountKill_NextAbility.size()) + " thresholds: that level can never be reached");
  }

  // Character skins.
  CheckUniqueKeys(skins, "listCharSkin", t.listCharSkin);
  auto skinEntry = [&](size_t i) { return at("listCharSkin", i) + " \"" + t.listCharSkin[i].keyID + "\""; };
  const size_t leastSkins = static_cast<size_t>(CatalogueLoader::kMigratedSkins[1].skin) + 1;
  if (t.listCharSkin.size() < leastSkins) {
    CatalogueReader::FailAt(skins, "", "listCharSkin",
                            "has " + Num(t.listCharSkin.size()) + " skins, needs at least " + Num(leastSkins) +
                                " (0 plain, colour sets 21..32, and the old sets 32 and 34 the save moves owners from)");
  }
  const Data_CharSkin& plain = t.listCharSkin[0];
  if (plain.type != CharSkin_Type::None || plain.idMaterial != -1 || plain.costUnlock != 0 ||
      plain.property != Property_CharSkin::None || !plain.listComponent.empty()) {
    CatalogueReader::FailAt(skins, skinEntry(0), "",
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
  for (size_t i = 0; i < t.listCharSkin.size(); ++i) {
    const int m = t.listCharSkin[i].idMaterial;
    if (m < -1 || m >= colourCount) {
      CatalogueReader::FailAt(skins, skinEntry(i), "idMaterial",
                              "is " + Num(m) + ", must be -1 (none) or a colour index 0.." + Num(colourCount - 1) +
                                  " of listColorsChar in " + std::string(CatalogueLoader::kTuningFile));
    }
  }
  if (static_cast<size_t>(t.idMaxCharSkin_NoSet) > t.listCharSkin.size()) {
    CatalogueReader::FailAt(tuning, "", "idMaxCharSkin_NoSet",
                            "is " + Num(t.idMaxCharSkin_NoSet) + ", beyond the " + Num(t.listCharSkin.size()) +
                                " character skins");
  }
  for (int i = 1; i < t.idMaxCharSkin_NoSet; ++i) {
    if (t.listCharSkin[static_cast<size_t>(i)].idMaterial != -1) {
      CatalogueReader::FailAt(skins, skinEntry(static_cast<size_t>(i)), "idMaterial",
                              "must be -1: bots of any colour draw skins 1.." + Num(t.idMaxCharSkin_NoSet - 1) +
                                  " (idMaxCharSkin_NoSet), so none of them may force a colour");
    }
  }
  for (const auto& set : CatalogueLoader::kColourSets) {
    const Data_CharSkin& s = t.listCharSkin[static_cast<size_t>(set.skin)];
    if (s.type != CharSkin_Type::Set || s.idMaterial != set.colour) {
      CatalogueReader::FailAt(skins, skinEntry(static_cast<size_t>(set.skin)), "idMaterial",
                              "bots of colour " + Num(set.colour) + " wear skin " + Num(set.skin) +
                                  " as their colour set: it must be a Set with idMaterial " + Num(set.colour));
    }
  }
  for (const auto& old : CatalogueLoader::kMigratedSkins) {
    if (t.listCharSkin[static_cast<size_t>(old.skin)].keyID != old.keyID) {
      CatalogueReader::FailAt(skins, skinEntry(static_cast<size_t>(old.skin)), "keyID",
                              "must be \"" + std::string(old.keyID) + "\": the save moves owners of that old set by it");
    }
  }

  // Weapons.
  if (t.listWeapon.empty()) CatalogueReader::FailAt(weapons, "", "listWeapon", "needs at least one weapon");
  CheckUniqueKeys(weapons, "listWeapon", t.listWeapon);

  if (t.idSurvival_Map < -1 || t.idSurvival_Map >= static_cast<int>(t.listMap.size())) {
    CatalogueReader::FailAt(tuning, "", "debug.idSurvival_Map",
                            "is " + Num(t.idSurvival_Map) + ", must be -1 (off) or a map 0.." +
                                Num(t.listMap.size() - 1));
  }
  if (t.idZombieCity_Boss < -1 || t.idZombieCity_Boss >= static_cast<int>(t.listDataLevel.size())) {
    CatalogueReader::FailAt(tuning, "", "debug.idZombieCity_Boss",
                            "is " + Num(t.idZombieCity_Boss) + ", must be -1 (off) or a boss 0.." +
                                Num(t.listDataLevel.size() - 1));
  }
}

}  // namespace

GameTuning CatalogueLoader::Load(const fs::path& folder) {
  GameTuning t;
  ReadTuning(folder, t);
  ReadListFile(folder, kAiFile, "listDataAI", t.listDataAI, nullptr,
               [](CatalogueReader& r, Data_AI& a, size_t) { ReadAI(r, a); });
  ReadListFile(folder, kMapsFile, "listMap", t.listMap, nullptr, ReadMap);
  ReadListFile(folder, kDaysFile, "listDataLevel", t.listDataLevel, nullptr,
               [&](CatalogueReader& r, Data_ListLevel& boss, size_t) {
                 r.ReadList("listLevel", boss.listLevel,
                            [](CatalogueReader& c, Data_Level& d, size_t) { ReadLevel(c, d); });
                 if (boss.listLevel.size() != static_cast<size_t>(t.MAX_DAY)) {
                   r.Fail("listLevel", "has " + Num(boss.listLevel.size()) + " days, every boss needs exactly " +
                                           Num(t.MAX_DAY) + " (MAX_DAY)");
                 }
                 // The boss comes back in place of a fallen zombie, so its day
                 // needs more zombies than the first wave seats.
                 const Data_Level& last = boss.listLevel.back();
                 if (last.amountEnemy < last.maxEnemyExist) {
                   r.Fail("listLevel[" + Num(boss.listLevel.size() - 1) + "].amountEnemy",
                          "is " + Num(last.amountEnemy) + ", below maxEnemyExist " + Num(last.maxEnemyExist) +
                              ": on the boss day some zombies must be left waiting, or the boss never comes");
                 }
               });
  ReadListFile(folder, kBossesFile, "listDataBoss", t.listDataBoss, nullptr, ReadBoss);
  ReadListFile(folder, kAbilitiesFile, "listAbility", t.listAbility, "name_Ability", ReadAbility);
  ReadListFile(folder, kPropertiesFile, "listProperty", t.listProperty, "name_Property", ReadProperty);
  ReadListFile(folder, kCharSkinsFile, "listCharSkin", t.listCharSkin, "keyID",
               [](CatalogueReader& r, Data_CharSkin& s, size_t) { ReadCharSkin(r, s); });
  ReadListFile(folder, kWeaponsFile, "listWeapon", t.listWeapon, "keyID", ReadWeapon);
  CheckAcrossFiles(folder, t);
  return t;
}
