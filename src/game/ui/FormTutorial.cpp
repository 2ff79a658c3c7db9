/*
 * Sets up the tutorial arena once in Show, then watches the user's progress each frame in Update.
 * Show copies the saved look, name and weapon onto the user, then gives the bots their colours,
 * hit effects and badges. Update keeps no state of its own: it reads the pointer and the user's
 * kill_Exp, and switches the scene's texts, wall and arrow to match.
 */
#include "game/ui/FormTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/Card_Particle.h"
#include "game/characters/Indicator.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"
#include "game/ui/GUIManager.h"

namespace {

void SetShown(const Ref<GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// Null when the list is shorter than the cast, so that character simply goes without a badge.
Indicator* IndicatorAt(GUIManager& gui, size_t i) {
  return i < gui.listIndicator.size() ? gui.listIndicator[i].get() : nullptr;
}

}  // namespace

void FormTutorial::Show() {
  FormBase::Show();
  GUIManager* gui = GUIManager::instance;
  GameManager* gm = GameManager::instance;
  PlayerController* user = gui ? gui->playerInstance.get() : nullptr;
  if (!gui || !gm || !user || !DataLoader::gameSave) return;
  const GameSave& save = *DataLoader::gameSave;

  user->isCanMove = true;
  gm->isGameRunning = true;
  user->idMaterial = save.idMaterial;
  // Looks up the id copied just above, so the order matters; with no colour for that id, the
  // present one stays.
  if (const Color* colour = MatchRules::At(gm->listColors, user->idMaterial)) user->color = *colour;
  user->namePlayer = save.user_name;
  user->idGun = save.idWeapon;
  // As play does in a match: the user's pace and reach for its size.
  user->ReloadSpeed();
  user->ReloadRangeUI(user->Huge);
  if (Indicator* badge = IndicatorAt(*gui, 0)) {
    user->indicator = badge;
    badge->setUpIndicator(user);
  }

  // Starts at 1 because badge 0 went to the user; a bot at index 3 takes badge 3.
  for (size_t i = 1; i < gui->listAllChar.size(); ++i) {
    CharacterBase* bot = gui->listAllChar[i].get();
    if (!bot) continue;
    if (const Color* colour = MatchRules::At(gm->listColors, bot->idMaterial)) bot->color = *colour;
    bot->ChangeMaterial(false, -99);
    GameObject* effect = Resources::Instantiate(Card_Particle::TemplatePath);
    if (Card_Particle* card = effect ? effect->GetComponentInChildren<Card_Particle>(true) : nullptr) {
      effect->transform().SetPosition(transform().position());
      effect->transform().SetRotation(transform().rotation());
      bot->effect_GetHit = card;
      // Needs the bot's colour set above: a component of 0.5 gives 0.45 here.
      if (card->particleSystem_1) card->particleSystem_1->startColor = bot->color * 0.9f;
      effect->SetActive(false);
    }
    if (Indicator* badge = IndicatorAt(*gui, i)) {
      bot->indicator = badge;
      badge->setUpIndicator(bot);
      badge->gameObject().SetActive(false);
    }
    bot->gameObject().SetActive(true);
  }
}

void FormTutorial::Update() {
  Platform* platform = Platform::Current();
  if (platform && platform->PointerHeld() && obj_Text_0 && obj_Text_0->activeSelf()) obj_Text_0->SetActive(false);
  GUIManager* gui = GUIManager::instance;
  PlayerController* user = gui ? gui->playerInstance.get() : nullptr;
  // Holds on every later frame too, which is harmless since the same states are set again.
  if (user && user->kill_Exp >= kKillsToOpen) {
    SetShown(obj_Wall_0, false);
    SetShown(obj_Text_1, false);
    SetShown(obj_Arrow_2, true);
    SetShown(obj_Text_2, true);
  }
}
