/*
 * Checks the art names in a loaded GameTuning against the names the game's models, textures,
 * sprites and sounds report. Check gathers those names once, then walks the lists and passes each
 * art field to one helper, which accepts a known name or an allowed empty one and reports a miss
 * through CatalogueReader. Each call also carries the file, entry and field, so that the message
 * points to the place to edit.
 */
#include "game/content/scenes/CatalogueArt.h"

#include <set>
#include <string>
#include <vector>

#include "game/content/art/GameSounds.h"
#include "game/content/art/GameSprites.h"
#include "game/content/art/GameTextures.h"
#include "game/content/scenes/GameModels.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/CatalogueReader.h"

namespace {

std::set<std::string> AsSet(const std::vector<std::string>& names) { return {names.begin(), names.end()}; }

// One kind of art: the names the game makes and what a miss is called.
struct Kind {
  std::set<std::string> names;
  const char* what;
};

// Holds the four sets of names for the length of one check, so each list is fetched once however
// many entries are looked up. The accessors return references into this object, which must outlive
// their use.
class Names {
 public:
  Names()
      : models_{AsSet(GameModels::CatalogueModelNames()), "model"},
        textures_{AsSet(GameTextures::Names()), "texture"},
        sprites_{AsSet(GameSprites::Names()), "sprite"},
        sounds_{AsSet(GameSounds::Names()), "sound"} {}

  const Kind& models() const { return models_; }
  const Kind& textures() const { return textures_; }
  const Kind& sprites() const { return sprites_; }
  const Kind& sounds() const { return sounds_; }

 private:
  Kind models_, textures_, sprites_, sounds_;
};

std::string File(const char* name) { return std::string("catalogues/") + name; }

// Entry("listWeapon", 2, "axe") gives listWeapon[2] "axe"; with no key only the list and index
// remain. Indexes count from 0.
std::string Entry(const char* list, size_t i, const std::string& key = "") {
  std::string entry = std::string(list) + "[" + std::to_string(i) + "]";
  return key.empty() ? entry : entry + " \"" + key + "\"";
}

void Need(const Kind& kind, const std::string& name, bool mayBeEmpty, const std::string& file, const std::string& entry,
          const std::string& field) {
  // An empty name passes only where the field allows it. Elsewhere it goes on to the lookup like
  // any other name.
  if (name.empty() && mayBeEmpty) return;
  if (kind.names.count(name)) return;
  CatalogueReader::FailAt(file, entry, field,
                          "no " + std::string(kind.what) + " named \"" + name + "\": the game makes none of that name");
}

}  // namespace

void CatalogueArt::Check(const GameTuning& t) {
  const Names art;
  const std::string weapons = File(CatalogueLoader::kWeaponsFile);
  for (size_t i = 0; i < t.listWeapon.size(); ++i) {
    const WeaponData& w = t.listWeapon[i];
    const std::string entry = Entry("listWeapon", i, w.keyID);
    // The hand model is required, while the skin textures and damage sounds below may be empty.
    Need(art.models(), w.rightHandObject, false, weapons, entry, "rightHandObject");
    for (size_t s = 0; s < w.listSkin.size(); ++s) {
      Need(art.textures(), w.listSkin[s].texture, true, weapons, entry, "listSkin[" + std::to_string(s) + "].texture");
    }
    const DamageEntityTemplate& d = w.damagePrefab;
    Need(art.sounds(), d.audioClip_GamePlay, true, weapons, entry, "damagePrefab.audioClip_GamePlay");
    Need(art.sounds(), d.audioClip_ZombieCity, true, weapons, entry, "damagePrefab.audioClip_ZombieCity");
    Need(art.sounds(), d.audioClip_Attack, true, weapons, entry, "damagePrefab.audioClip_Attack");
  }

  const std::string skins = File(CatalogueLoader::kCharSkinsFile);
  for (size_t i = 0; i < t.listCharSkin.size(); ++i) {
    const Data_CharSkin& s = t.listCharSkin[i];
    const std::string entry = Entry("listCharSkin", i, s.keyID);
    Need(art.textures(), s.texure_Skin, true, skins, entry, "texure_Skin");
    Need(art.sprites(), s.iconSkin, true, skins, entry, "iconSkin");
    for (size_t c = 0; c < s.listComponent.size(); ++c) {
      const CharSkin_Component& part = s.listComponent[c];
      const std::string at = "listComponent[" + std::to_string(c) + "].";
      // A skin-mesh part is not asked for a model of its own, so obj_3D is checked only on the
      // others. The texture is checked on both kinds, but may be empty.
      if (!part.isSkinMesh) Need(art.models(), part.obj_3D, false, skins, entry, at + "obj_3D");
      Need(art.textures(), part.texture, true, skins, entry, at + "texture");
    }
  }

  const std::string bosses = File(CatalogueLoader::kBossesFile);
  for (size_t i = 0; i < t.listDataBoss.size(); ++i) {
    const Data_Boss& b = t.listDataBoss[i];
    // Bosses are reported by index alone, as no key is passed; both their hat model and sprite are
    // required.
    Need(art.models(), b.mesh_Hat, false, bosses, Entry("listDataBoss", i), "mesh_Hat");
    Need(art.sprites(), b.sprite_Boss, false, bosses, Entry("listDataBoss", i), "sprite_Boss");
  }
  for (size_t i = 0; i < t.listAbility.size(); ++i) {
    Need(art.sprites(), t.listAbility[i].icon, true, File(CatalogueLoader::kAbilitiesFile),
         Entry("listAbility", i, t.listAbility[i].name_Ability), "icon");
  }
  for (size_t i = 0; i < t.listProperty.size(); ++i) {
    Need(art.sprites(), t.listProperty[i].icon, true, File(CatalogueLoader::kPropertiesFile),
         Entry("listProperty", i, t.listProperty[i].name_Property), "icon");
  }
  for (size_t i = 0; i < t.listMap.size(); ++i) {
    // A map must have an icon, unlike the abilities and properties above, where an empty one means
    // none.
    Need(art.sprites(), t.listMap[i].icon, false, File(CatalogueLoader::kMapsFile), Entry("listMap", i), "icon");
  }
  const std::string tuning = File(CatalogueLoader::kTuningFile);
  for (size_t i = 0; i < t.sprite_Ranks.size(); ++i) {
    // These fields belong to no list entry, so the entry is left empty and the field text carries
    // the index, as in sprite_Ranks[3].
    Need(art.sprites(), t.sprite_Ranks[i], false, tuning, "", "sprite_Ranks[" + std::to_string(i) + "]");
  }
  Need(art.sprites(), t.iconMapComingSoon, true, tuning, "", "iconMapComingSoon");
}
