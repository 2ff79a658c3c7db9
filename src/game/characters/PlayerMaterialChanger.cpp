/*
 * Steps the user's body colour one place either way, puts it on the character and writes it to the
 * save. Both arrows first ask whether the equipped skin leaves the colour free, then move
 * currentIndex and leave the wrapping, repainting and saving to ChangeMat.
 */
#include "game/characters/PlayerMaterialChanger.h"

#include <string>

#include "engine/core/Log.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/match/SceneTables.h"

bool PlayerMaterialChanger::SkinAllowsColour() const {
  const GameManager* gm = GameManager::instance;
  if (!gm || !DataLoader::gameSave) return false;
  const int skin = DataLoader::gameSave->idCharSkin;
  if (skin < 0 || skin >= static_cast<int>(gm->listCharSkin.size())) {
    // No such skin, so none that forces a colour.
    Log::Warning("PlayerMaterialChanger: the saved character skin " + std::to_string(skin) +
                 " is not in the catalogue");
    return true;
  }
  // A negative idMaterial marks a skin with no colour of its own; zero and up lock the arrows.
  return gm->listCharSkin[static_cast<size_t>(skin)].idMaterial < 0;
}

void PlayerMaterialChanger::leftButton() {
  if (!SkinAllowsColour()) return;
  currentIndex -= 1;
  ChangeMat();
}

void PlayerMaterialChanger::rightButton() {
  if (!SkinAllowsColour()) return;
  currentIndex += 1;
  ChangeMat();
}

void PlayerMaterialChanger::ChangeMat() {
  const GameManager* gm = GameManager::instance;
  if (!gm || gm->listColorsChar.empty()) {
    Log::Error("PlayerMaterialChanger: there are no body colours to choose from");
    return;
  }
  const int last = static_cast<int>(gm->listColorsChar.size()) - 1;
  // With 5 colours last is 4: right from 4 gives 5 and wraps to 0, left from 0 gives -1 and wraps
  // to 4.
  if (currentIndex > last) currentIndex = 0;
  if (currentIndex < 0) currentIndex = last;

  if (SceneTables* tables = SceneTables::current; tables && tables->playerInstance) {
    tables->playerInstance->idMaterial = currentIndex;
    tables->playerInstance->ChangeMaterial(false, -99);
  }
  // By now the character may already wear the new colour; without a save record only the saving is
  // dropped.
  if (!DataLoader::gameSave) {
    Log::Error("PlayerMaterialChanger: no save record; the colour was not saved");
    return;
  }
  DataLoader::gameSave->idMaterial = currentIndex;
  DataLoader::SaveGame();
}
