/*
 * Checks that CatalogueArt::Check accepts the shipped tuning and rejects a copy in which one
 * model, texture, sound or sprite name has been swapped for an unknown one. The refusal must say
 * which catalogue, entry and field hold the bad name. Each case edits a fresh copy of the tuning,
 * so one bad name cannot leak into the next case.
 */
#include "game/content/scenes/CatalogueArt.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/data/CatalogueError.h"
#include "support/ShippedTuning.h"

namespace {

// Turns the outcome of the check into a string that can be compared: the text of a CatalogueError,
// or an empty string when nothing is thrown.
std::string ErrorOf(const GameTuning& catalogue) {
  try {
    CatalogueArt::Check(catalogue);
  } catch (const CatalogueError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

// A name the game cannot make passes every catalogue rule and breaks play
// later (a weapon without a hand model throws nothing): start-up refuses it.
TEST(CatalogueArt, NamesTheGameCannotMakeAreRefused) {
  // The unchanged catalogues must pass first, or a case below could report a fault that was there
  // before its edit.
  EXPECT_EQ(ErrorOf(ShippedTuning()), "");
  struct Case {
    std::function<void(GameTuning&)> change;
    const char* message;
  };
  const Case cases[] = {
      {[](GameTuning& t) { t.listWeapon[2].rightHandObject = "Weapon_Trident"; },
       "catalogues/weapons.json: listWeapon[2] \"hammer\": rightHandObject: no model named \"Weapon_Trident\": the "
       "game makes none of that name"},
      {[](GameTuning& t) { t.listWeapon[1].listSkin[3].texture = "tex_plaid"; },
       "catalogues/weapons.json: listWeapon[1] \"axe\": listSkin[3].texture: no texture named \"tex_plaid\": the game "
       "makes none of that name"},
      {[](GameTuning& t) { t.listWeapon[0].damagePrefab.audioClip_GamePlay = "boing"; },
       "catalogues/weapons.json: listWeapon[0] \"knife\": damagePrefab.audioClip_GamePlay: no sound named \"boing\": "
       "the game makes none of that name"},
      {[](GameTuning& t) { t.listCharSkin[5].listComponent[0].obj_3D = "Hat_Sombrero"; },
       "catalogues/charskins.json: listCharSkin[5] \"hat_pirate\": listComponent[0].obj_3D: no model named "
       "\"Hat_Sombrero\": the game makes none of that name"},
      {[](GameTuning& t) { t.listDataBoss[1].mesh_Hat = "Hat_Crown2"; },
       "catalogues/bosses.json: listDataBoss[1]: mesh_Hat: no model named \"Hat_Crown2\": the game makes none of "
       "that name"},
      {[](GameTuning& t) { t.sprite_Ranks[3] = "rank_diamond9"; },
       "catalogues/tuning.json: sprite_Ranks[3]: no sprite named \"rank_diamond9\": the game makes none of that "
       "name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    GameTuning t = ShippedTuning();
    c.change(t);
    // The whole text is compared, so a new wording or a reordered weapon list needs the same
    // change in the cases.
    EXPECT_EQ(ErrorOf(t), c.message);
  }
}
