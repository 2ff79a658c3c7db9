#include "game/ui/FormGamePlay.h"

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TweenPosition.h"
#include "engine/core/TweenScale.h"
#include "engine/ui/Label.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/Indicator.h"
#include "game/characters/PlayerController.h"
#include "game/characters/camFollower.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/match/GameTimer.h"
#include "game/match/MatchRules.h"
#include "game/match/PluginExtension.h"
#include "game/services/FireBaseManager.h"
#include "game/ui/Card_TopPlayer.h"
#include "game/ui/GUIManager.h"

namespace {
std::string ModeName() {
  if (!DataLoader::gameSave) return "Error";
  const int mode = DataLoader::gameSave->idMode;
  const auto& modes = DataLoader::gameSave->gameMode;
  return mode >= 0 && mode < static_cast<int>(modes.size()) ? modes[mode].name : "Error";
}

void SetShown(const Ref<GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

void SetFakeRangeShown(PlayerController* player, bool shown) {
  if (player && player->twn_Scale_RangeAttack_Fake) player->twn_Scale_RangeAttack_Fake->gameObject().SetActive(shown);
}

// The kill and size texts rise from where their labels stand.
void PrepareFloatingTexts(GUIManager& gui) {
  for (size_t i = 0; i < gui.twn_Position_Kill.size() && i < gui.txt_AddKillPoint.size(); ++i) {
    TweenPosition* tween = gui.twn_Position_Kill[i].get();
    Label* label = gui.txt_AddKillPoint[i].get();
    if (!tween || !label) continue;
    tween->from = label->transform().localPosition();
    tween->to = tween->from + Vector3(0.0f, 55.0f, 0.0f);
  }
  if (gui.twn_Position_SizeUp && gui.txt_Size) {
    gui.twn_Position_SizeUp->from = gui.txt_Size->transform().localPosition();
    gui.twn_Position_SizeUp->to = gui.twn_Position_SizeUp->from + Vector3(0.0f, 100.0f, 0.0f);
  }
}
}  // namespace

void FormGamePlay::Awake() {
  if (GameManager::instance) return;
  // Opened without the start-up scene: go through it first.
  routedToStartUp_ = true;
  if (GUIManager::instance) {
    GUIManager::instance->ChangeForm(FormUI::FormMainMenu);
  } else {
    SceneManager::LoadSceneAsync(std::string(EnumName(FormUI::FormMainMenu)));
  }
}

void FormGamePlay::Show() {
  FormBase::Show();
  GameManager* gm = GameManager::instance;
  if (routedToStartUp_ || !gm) return;

  if (GUIManager::formLast != FormUI::FormMainMenu) gm->ReloadGamePlay(true);
  if (DataLoader::gameSave && DataLoader::gameSave->idMode == MatchRules::kDudireDide &&
      DataLoader::gameSave->idMode_old != MatchRules::kDudireDide) {
    DataLoader::gameSave->idMode = DataLoader::gameSave->idMode_old;
  }
  // The clock belongs to Raroza VI, the head count to Survival.
  const int mode = GameManager::Mode();
  SetShown(obj_Time, mode == MatchRules::kRaroza);
  SetShown(obj_Pause_Classic, mode == MatchRules::kRaroza);
  SetShown(obj_Alive, mode == MatchRules::kSurvival);
  SetShown(obj_Pause_Survival, mode == MatchRules::kSurvival);
  if (GUIManager::formLast == FormUI::FormTutorial) {
    // Straight from the tutorial into the first match, no play press.
    gm->StartGame();
    StartMatch(false);
    return;
  }

  // The home screen.
  PlayerController* player = GUIManager::instance ? GUIManager::instance->playerInstance.get() : nullptr;
  gm->isGameEnded = false;
  gm->isGameRunning = false;
  isMainMenu = true;
  SetFakeRangeShown(player, false);
  if (DataLoader::gameSave) {
    GameSave& save = *DataLoader::gameSave;
    const int skin = save.idCharSkin;
    // A skin lent by a video goes back after its one match.
    if (skin >= 0 && skin < static_cast<int>(save.listCharSkin.size()) && save.listCharSkin[skin].amountVideAds > 0 &&
        save.listCharSkin[skin].play1Game_Unlock1Time) {
      save.listCharSkin[skin].isUnlock = false;
      save.idCharSkin = 0;
      if (player && player->characterModel) player->characterModel->SetSkinModel(0, player);
    }
  }
  ReloadTips(false);
  gm->StartGame();
  if (autoStartMatch) BtnStart();
}

void FormGamePlay::BtnStart() {
  GUIManager* gui = GUIManager::instance;
  if (gui && gui->audio_Click && MatchRules::SoundOn()) gui->audio_Click->Play();
  StartMatch(true);
}

void FormGamePlay::BtnPause() {
  GUIManager* gui = GUIManager::instance;
  if (!gui) return;
  if (gui->audio_Click && MatchRules::SoundOn()) gui->audio_Click->Play();
  gui->ShowPopup_Pause(false, false);
}

void FormGamePlay::StartMatch(bool fromPlayButton) {
  GameManager* gm = GameManager::instance;
  GUIManager* gui = GUIManager::instance;
  if (!gm || !gui) return;
  PlayerController* player = gui->playerInstance.get();

  PrepareFloatingTexts(*gui);
  if (fromPlayButton) SwapColourWithSkin();
  gm->PlayGame();
  if (gui->indicatorCanvas) gui->indicatorCanvas->SetActive(true);
  if (fromPlayButton && !gm->isNoUIGamePlay && gui->tutorial) gui->tutorial->SetActive(true);
  if (player) player->isCanMove = true;
  gm->isGameRunning = true;
  const bool standings = GameManager::Mode() == MatchRules::kRaroza;
  for (const Ref<Card_TopPlayer>& card : card_Top_AI)
    if (card) card->gameObject().SetActive(standings);
  if (card_Top_Player) card_Top_Player->gameObject().SetActive(standings);
  if (gt) gt->timeCount = gm->time;
  lastTimeCheckAllDead = 0.0f;

  isMainMenu = false;
  if (fromPlayButton) {
    gui->HideForm(true, true);
  } else if (obj_AllMainMenu) {
    obj_AllMainMenu->SetActive(false);
  }
  gui->HideForm(false, true);

  SetFakeRangeShown(player, true);
  if (gui->cam_Follower) gui->cam_Follower->state = 2;

  if (FireBaseManager::me) FireBaseManager::me->post_event_level_start(ModeName());
  if (fromPlayButton && DataLoader::gameSave) DataLoader::gameSave->amountClick_BtnPlay += 1;
  DataLoader::SaveGame();
}

// No opponent may wear the colour the user's skin forces.
void FormGamePlay::SwapColourWithSkin() {
  GameManager* gm = GameManager::instance;
  GUIManager* gui = GUIManager::instance;
  PlayerController* player = gui ? gui->playerInstance.get() : nullptr;
  if (!gm || !player || !DataLoader::gameSave) return;
  const int skin = DataLoader::gameSave->idCharSkin;
  if (skin < 0 || skin >= static_cast<int>(gm->listCharSkin.size())) return;
  const int forced = gm->listCharSkin[skin].idMaterial;
  if (forced < 0 || player->idMaterial == forced) return;

  auto colourOf = [gm](int material, const Color& fallback) {
    return material >= 0 && material < static_cast<int>(gm->listColors.size()) ? gm->listColors[material] : fallback;
  };
  const int given = player->idMaterial;
  for (const Ref<CharacterBase>& ref : gui->listAllChar) {
    CharacterBase* other = ref.get();
    if (!other || other == player || other->idMaterial != forced) continue;
    other->idMaterial = given;
    other->color = colourOf(given, other->color);
    other->ChangeMaterial(false, -99);
    if (other->indicator) other->indicator->setUpIndicator(other);
  }
  player->idMaterial = forced;
  player->color = colourOf(forced, player->color);
  if (player->indicator) player->indicator->setUpIndicator(player);
}

void FormGamePlay::ShowStandings(const std::vector<Ref<CharacterBase>>& sorted, const CharacterBase* user) {
  const Color userColour = user ? user->color : Color{1.0f, 1.0f, 1.0f, 1.0f};
  const int count = static_cast<int>(sorted.size());
  bool previousShown = true;
  std::vector<bool> shown(card_Top_AI.size(), false);
  for (int j = 0; j < static_cast<int>(card_Top_AI.size()); ++j) {
    Card_TopPlayer* row = card_Top_AI[j].get();
    const CharacterBase* c = j < count ? sorted[j].get() : nullptr;
    shown[j] = j + 1 < count && c && c->point_gold > 0 && previousShown;
    previousShown = shown[j];
    if (!row) continue;
    if (shown[j]) row->Paint(*c, j + 1, c == user, userColour);
    row->SetShown(shown[j]);
  }

  Card_TopPlayer* own = card_Top_Player.get();
  const bool ownShown = user && user->point_gold > 0 && user->top > 2 && shown.size() > 2 && shown[2];
  if (!own) return;
  if (ownShown) own->Paint(*user, user->top + 1, true, userColour);
  own->SetShown(ownShown);
}

void FormGamePlay::ShowAlive(int count) {
  if (!txt_alive) return;
  if (count == aliveShown_ && txt_alive.get() == aliveLabel_.get()) return;
  aliveShown_ = count;
  aliveLabel_ = txt_alive;
  txt_alive->text = "Alive: " + std::to_string(count);
}

bool FormGamePlay::WeaponTipShown(const GameTuning& tuning, const GameSave& save, int idWeaponBest) {
  const int next = idWeaponBest + 1;
  if (next < 0 || next >= static_cast<int>(tuning.listWeapon.size())) return false;
  const WeaponData& weapon = tuning.listWeapon[next];
  return weapon.amountVideoAds > 0 || weapon.costUnlock <= save.gold;
}

bool FormGamePlay::CharSkinTipShown(const GameTuning& tuning, const GameSave& save) {
  return tuning.listCharSkin.size() > 1 && save.gold >= tuning.listCharSkin[1].costUnlock;
}

void FormGamePlay::ReloadTips(bool playTweens) {
  GameManager* gm = GameManager::instance;
  if (!gm || !DataLoader::gameSave) return;
  auto apply = [playTweens](GameObject* tip, bool shown) {
    if (!tip) return;
    tip->SetActive(shown);
    if (playTweens) PluginExtension::PlayAToZ(tip->GetComponent<TweenScale>());
  };
  apply(obj_Weapon_Tip.get(), WeaponTipShown(*gm, *DataLoader::gameSave, DataLoader::idWeaponBest));
  apply(obj_CharSkin_Tip.get(), CharSkinTipShown(*gm, *DataLoader::gameSave));
}
