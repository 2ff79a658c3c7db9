/*
 * Answers small questions about the match from the game manager, the save and the stored
 * preferences, with a neutral answer when the source is absent.
 */
#include "game/match/MatchRules.h"

#include "engine/core/KeyValueStore.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"

Ability MatchRules::CurrentAbility() {
  return GameManager::instance ? GameManager::instance->ability_Cur : Ability::None;
}

bool MatchRules::SoundOn() { return DataLoader::gameSave && DataLoader::gameSave->isSound; }

bool MatchRules::VibrateOn() {
  const KeyValueStore* prefs = KeyValueStore::Current();
  return prefs != nullptr && prefs->GetInt("Vibrate", 0) == 1;
}

// A valueProperty of 15 gives 0.15; an id outside the skin list gives 0.
float MatchRules::SkinBonus(int idCharSkin, Property_CharSkin p) {
  const GameManager* gm = GameManager::instance;
  const Data_CharSkin* skin = gm ? At(gm->listCharSkin, idCharSkin) : nullptr;
  return skin && skin->property == p ? static_cast<float>(skin->valueProperty) * 0.01f : 0.0f;
}
