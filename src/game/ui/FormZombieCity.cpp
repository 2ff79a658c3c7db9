/*
 * Takes the player through one zombie city day on screen, from the upgrade offer through the
 * countdown to free movement. Show prepares the labels and panels in one go and then starts Ready,
 * a coroutine that starts the match and counts down in game time. From the second day on,
 * GUIManager::isPause holds that coroutine back until BtnPlayGame clears it. Purchases change the
 * save first, and the cards, shields and gold are then redrawn from it. The rules on plain values
 * decide what is shown without touching a widget.
 */
#include "game/ui/FormZombieCity.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TweenAlpha.h"
#include "engine/core/TweenPosition.h"
#include "engine/core/TweenScale.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/characters/Indicator.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/match/GameTimer.h"
#include "game/match/MatchRules.h"
#include "game/match/PluginExtension.h"
#include "game/services/FireBaseManager.h"
#include "game/ui/Card_Property.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupBase.h"

namespace {

void SetShown(const Ref<GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }

PlayerController* User() { return GUIManager::instance ? GUIManager::instance->playerInstance.get() : nullptr; }

// Splits a running day number into a city and a day inside it: with MAX_DAY 30, level 65 is city
// 2, day 5, both counted from zero. A negative level is refused before dividing, because -5 / 30
// truncates to 0 and would pick the first city. Callers must expect null.
const Data_Level* DayOf(const GameManager& gm, int zombieLevel) {
  const int perCity = std::max(gm.MAX_DAY, 1);
  const Data_ListLevel* city = zombieLevel >= 0 ? MatchRules::At(gm.listDataLevel, zombieLevel / perCity) : nullptr;
  return city ? MatchRules::At(city->listLevel, zombieLevel % perCity) : nullptr;
}

}  // namespace

// --- rules on plain values ---

std::string FormZombieCity::DayText(int zombieLevel) {
  // The special day is tested before counting from one, so 364 reads "Day Z" and not "Day 365".
  return "Day " + (zombieLevel == kDayZ ? std::string("Z") : std::to_string(zombieLevel + 1));
}

bool FormZombieCity::AtMaximum(const Data_Property& property, int level) {
  // There is one price per step up, so the number of prices is also the highest level: with three
  // prices, levels 0 to 2 can still buy and level 3 is the maximum.
  return level >= static_cast<int>(property.costUpgrade.size());
}

FormZombieCity::CardLook FormZombieCity::LookOf(const Data_Property& property, int level, int gold) {
  CardLook look;
  if (const std::string* des = level >= 0 ? MatchRules::At(property.des, level) : nullptr) look.value = *des;
  if (!AtMaximum(property, level)) {
    // The price of the next step sits at the current level: going from 1 to 2 costs
    // costUpgrade[1]. Gold equal to the price is enough.
    look.price = property.costUpgrade[std::max(level, 0)];
    look.affordable = gold >= *look.price;
  }
  return look;
}

std::optional<bool> FormZombieCity::ShieldShown(int icon, int level, int used) {
  // With level 3 and one used, icons 0 and 1 give true, icon 2 gives false and icon 3 gives
  // nullopt.
  if (icon >= level) return std::nullopt;
  return icon < level - used;
}

// --- showing ---

void FormZombieCity::Show() {
  FormBase::Show();
  Clear();
  SetShown(obj_Pause, false);
  GameManager* gm = GameManager::instance;
  GUIManager* gui = GUIManager::instance;
  if (!gm || !gui || !DataLoader::gameSave) return;
  GameSave& save = *DataLoader::gameSave;
  // The city plays nothing but Dudire Dide, however it was reached (a scene
  // opened straight from the command line, say).
  if (save.idMode != MatchRules::kDudireDide) {
    // Just these two modes are remembered; coming from another one leaves the earlier idMode_old
    // as it was.
    if (save.idMode == MatchRules::kRaroza || save.idMode == MatchRules::kSurvival) save.idMode_old = save.idMode;
    save.idMode = MatchRules::kDudireDide;
  }

  // A day right after another: the last one is torn down and its gold paid.
  if (GUIManager::formLast == FormUI::FormZombieCity) gm->ReloadGamePlay(true);
  // Only the look goes: the objects stay active, so the countdown and labels keep working.
  if (gm->isNoUIGamePlay && CanvasGroupAll) CanvasGroupAll->alpha = 0.0f;

  const std::string day = DayText(save.zombie_level);
  if (txt_Day) txt_Day->text = day;
  if (txt_UpgradeTitle) txt_UpgradeTitle->text = day;
  const Data_Level* level = DayOf(*gm, save.zombie_level);
  ShowZombiesLeft(level ? level->amountEnemy : 0);
  SetShown(obj_Day, false);
  SetShown(obj_RemainingZombie, false);
  gui->HideForm(false, true);

  if (save.playTime_ZombieCity <= 0) {
    // The very first day: no upgrades to buy yet and no ability, straight into the countdown.
    SetShown(obj_Upgrade, false);
    // No Play press follows on the first day, so the pause button appears here; on later days
    // BtnPlayGame brings it up.
    SetShown(obj_Pause, true);
    if (save.sessionCount == 0 && !gm->isFirebase_First_Play_ZombieCity) {
      gm->isFirebase_First_Play_ZombieCity = true;
      if (FireBaseManager::me) {
        FireBaseManager::me->post_event_first_play_zombie(static_cast<int>(Time::realtimeSinceStartup()));
      }
    }
  } else {
    SetShown(obj_Upgrade, true);
    gui->ShowPopup_SelectAbility();
    ReloadUpgrade();
  }
  // ReloadUpgrade has already drawn both on later days, but the first day's branch has not.
  Reload_Gold();
  ReloadShield();
  StartCoroutine(Ready());
}

Routine FormZombieCity::Ready() {
  co_await WaitForSeconds(0.02);
  GameManager* gm = GameManager::instance;
  GUIManager* gui = GUIManager::instance;
  if (!gm || !gui) co_return;
  gui->RaiseFloatingTexts();
  gm->StartGame();
  co_await WaitForSeconds(0.5);

  // From the second day on the game waits here, paused, for the upgrades and the ability.
  if (DataLoader::gameSave && DataLoader::gameSave->playTime_ZombieCity > 0) GUIManager::isPause = true;
  // While isPause holds the time scale at zero this wait cannot end, so the countdown starts only
  // after BtnPlayGame. On the first day it is just a tenth of a second.
  co_await WaitForSeconds(0.1);

  if (gui->indicatorCanvas) gui->indicatorCanvas->SetActive(true);
  SetShown(obj_Ready, true);
  // Three beats of one second and 0.8 for "Go!" make 3.8 seconds of game time before the player
  // may move.
  for (const char* count : {"3", "2", "1"}) {
    ShowCount(count, false);
    co_await WaitForSeconds(1.0);
  }
  ShowCount("Go!", true);
  co_await WaitForSeconds(0.8);

  SetShown(obj_Ready, false);
  if (!gm->isNoUIGamePlay && gui->tutorial) gui->tutorial->SetActive(true);
  PlayerController* player = User();
  if (player) {
    if (player->indicator) player->indicator->gameObject().SetActive(true);
    player->isCanMove = true;
  }
  gm->isGameRunning = true;
  SetShown(obj_Day, true);
  SetShown(obj_RemainingZombie, true);
  // The clock is filled after the countdown, so time spent on the upgrade panel is not taken from
  // the day.
  if (gt) gt->timeCount = gm->time;
}

void FormZombieCity::ShowCount(const std::string& text, bool last) {
  if (txt_ReadyCount) txt_ReadyCount->text = text;
  PluginExtension::PlayAToZ(twn_Scale_ReadyCount.get());
  GUIManager* gui = GUIManager::instance;
  // Silent under the loading panel.
  const bool loading = gui && gui->obj_Loading && gui->obj_Loading->activeInHierarchy();
  if (!gui || loading || !MatchRules::SoundOn()) return;
  const Ref<AudioSource>& sound = last ? gui->audio_Count2 : gui->audio_Count;
  if (sound) sound->Play();
}

void FormZombieCity::ShowZombiesLeft(int left) {
  if (txt_RemainingZombie) txt_RemainingZombie->text = std::to_string(left);
}

void FormZombieCity::Reload_Gold() {
  if (txt_Gold && DataLoader::gameSave) txt_Gold->text = std::to_string(DataLoader::gameSave->gold);
}

// --- upgrades ---

void FormZombieCity::ReloadUpgrade() {
  GameManager* gm = GameManager::instance;
  if (!gm || !DataLoader::gameSave) return;
  const GameSave& save = *DataLoader::gameSave;
  // Card i stands for entry i of listProperty, of updateProperty and of the Property enum at once,
  // so the scene's card order has to match all three.
  for (size_t i = 0; i < cardProperty.size(); ++i) {
    Card_Property* card = cardProperty[i].get();
    const Data_Property* property = MatchRules::At(gm->listProperty, static_cast<int>(i));
    if (!card || !property || i >= save.updateProperty.size()) continue;
    card->id = static_cast<int>(i);
    card->type = static_cast<Property>(i);
    if (card->icon) card->icon->sprite = Sprite(property->icon);
    const CardLook look = LookOf(*property, save.updateProperty[i], save.gold);
    if (card->txt_Value) card->txt_Value->text = look.value;
    SetShown(card->obj_BtnBuy, look.price.has_value());
    SetShown(card->obj_Max, !look.price.has_value());
    // At the maximum the buy button is hidden, so its cost and colours need no update.
    if (!look.price) continue;
    if (card->txt_Cost) {
      card->txt_Cost->text = std::to_string(*look.price);
      card->txt_Cost->color = look.affordable ? color_TextCostOn : color_TextCostOff;
    }
    const Color& face = look.affordable ? color_ButtonOn : color_ButtonOff;
    if (card->img_Button) card->img_Button->color = face;
    if (card->txt_Value) card->txt_Value->color = face;
  }
  ReloadShield();
  if (PlayerController* player = User()) {
    player->ReloadSpeed();
    player->ReloadRangeUI(player->Huge);
  }
  Reload_Gold();
}

void FormZombieCity::ReloadShield() {
  if (!DataLoader::gameSave) return;
  const int level = DataLoader::gameSave->updateProperty[static_cast<int>(Property::ShieldTime)];
  const PlayerController* player = User();
  // Without a player no shield counts as used, and every bought one shows.
  const int used = player ? player->amountOpen_Shield : 0;
  for (size_t i = 0; i < twn_ListShield.size(); ++i) {
    TweenAlpha* tween = twn_ListShield[i].get();
    const std::optional<bool> shown = ShieldShown(static_cast<int>(i), level, used);
    if (!tween || !shown) continue;
    // The halfway test tells which end the icon is nearer, so a reload does not replay a fade that
    // is already done.
    if (*shown && tween->tweenFactor() < 0.5f) tween->PlayForward();
    if (!*shown && tween->tweenFactor() > 0.5f) tween->PlayReverse();
  }
}

void FormZombieCity::BtnUpdate(Card_Property& card) {
  GUIManager::PlayClick();
  GameManager* gm = GameManager::instance;
  if (!gm || !DataLoader::gameSave) return;
  GameSave& save = *DataLoader::gameSave;
  const int p = static_cast<int>(card.type);
  const Data_Property* property = MatchRules::At(gm->listProperty, p);
  if (!property || p < 0 || p >= static_cast<int>(save.updateProperty.size())) return;
  // The price is worked out again from the save instead of being read off the card's label.
  const CardLook look = LookOf(*property, save.updateProperty[p], save.gold);
  if (look.price && look.affordable) {
    gm->ChangeGold(-*look.price, "Upgrade_Property", true);
    // The level rises before SaveGame so the stored data includes the bought step, and the event
    // reports the new level: going from 2 to 3 posts 3.
    save.updateProperty[p] += 1;
    DataLoader::SaveGame();
    if (FireBaseManager::me) {
      FireBaseManager::me->post_event_zombie_upgrade(std::string(EnumName(card.type)), save.updateProperty[p]);
    }
    ReloadUpgrade();
  } else if (look.price) {
    // Reached only when gold is short; at the maximum there is no price and the press does nothing
    // but click.
    if (GUIManager* gui = GUIManager::instance) gui->EffectShop();
  }
}

// --- buttons ---

void FormZombieCity::BtnPlayGame() {
  // Play counts only while the game is held, so a second press is ignored.
  if (!GUIManager::isPause) return;
  GUIManager::PlayClick();
  GUIManager::isPause = false;
  SetShown(obj_Upgrade, false);
  SetShown(obj_FirstGame, false);
  SetShown(obj_Pause, true);
  // Play pressed over the ability offer turns it down.
  GUIManager* gui = GUIManager::instance;
  if (gui && gui->popup_SelectAbility && gui->popup_SelectAbility->isOpened) gui->popup_SelectAbility->Close(true);
}

void FormZombieCity::BtnPause() {
  GUIManager::PlayClick();
  // While the upgrade panel is up the game is already being held, so the popup is told not to
  // pause it itself.
  if (GUIManager* gui = GUIManager::instance) gui->ShowPopup_Pause(true, !Shown(obj_Upgrade));
}
