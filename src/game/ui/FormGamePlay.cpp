/*
 * Runs one scene in two states, the home screen and the match, with isMainMenu as the switch
 * between them. Show picks the path from the form the user came from: out of the tutorial it goes
 * straight to StartMatch, otherwise SetUpHome fills the menu and starts the home routines.
 * StartMatch clears isMainMenu, which blocks a second press and lets those routines end at their
 * next check. Settings and progress live in DataLoader::gameSave and the match flags in
 * GameManager, so methods return early or skip steps when either is absent. A network time check
 * started from home feeds the offline earning.
 */
#include "game/ui/FormGamePlay.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TweenPosition.h"
#include "engine/core/TweenScale.h"
#include "engine/platform/HttpClient.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/Indicator.h"
#include "game/characters/PlayerController.h"
#include "game/characters/PlayerMaterialChanger.h"
#include "game/characters/camFollower.h"
#include "game/content/art/RankBadges.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/match/GameTimer.h"
#include "game/match/MatchRules.h"
#include "game/match/PluginExtension.h"
#include "game/services/FireBaseManager.h"
#include "game/services/IronsourceServices.h"
#include "game/services/MaxManager.h"
#include "game/services/Settings.h"
#include "game/ui/Card_TopPlayer.h"
#include "game/ui/FormZombieCity.h"
#include "game/ui/GUIManager.h"
#include "game/ui/NetworkTime.h"
#include "game/ui/Popup_Earning.h"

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

bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }

void SetFakeRangeShown(PlayerController* player, bool shown) {
  if (player && player->twn_Scale_RangeAttack_Fake) player->twn_Scale_RangeAttack_Fake->gameObject().SetActive(shown);
}

PlayerController* User() { return GUIManager::instance ? GUIManager::instance->playerInstance.get() : nullptr; }

bool BannerLoaded() { return IronsourceServices::me && IronsourceServices::me->isLoadedBanner; }

// A slide tween left at its end, so its widget stays in place.
void HoldInPlace(TweenPosition* tween) {
  if (!tween) return;
  tween->SetFactor(1.0f);
  tween->SetEnabled(false);
}

// "07 : 05"
std::string TwoByTwo(int a, int b) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d : %02d", a, b);
  return text;
}
}  // namespace

// --- rules on plain values ---

float FormGamePlay::ExpBarWidth(int exp, int threshold) {
  // No next threshold means a full bar, and the test also keeps the division below from zero.
  // Otherwise exp is floored at 0 and the share capped at 1: 50 of 200 gives a quarter of
  // kExpBarWidth, 250 of 200 the whole width.
  if (threshold <= 0) return kExpBarWidth;
  const float share = static_cast<float>(std::max(exp, 0)) / static_cast<float>(threshold);
  return std::min(share, 1.0f) * kExpBarWidth;
}

// All three must hold: the minute of the day has reached kDayZFromMinute (19:30 counts as 19 * 60
// + 30 = 1170), enough days have been played, and the saved day of the month is not today's.
// Played on the 14th, it is hidden for the rest of the 14th and can show again on the 15th.
bool FormGamePlay::DayZOffered(const DateTime& now, int daysPlayed, int64_t dayOpen, std::optional<int> savedDay) {
  const bool evening = now.Hour() * 60 + now.Minute() >= kDayZFromMinute;
  return evening && daysPlayed >= dayOpen && (!savedDay || *savedDay != now.Day());
}

// An empty result means the wait is over, which ReloadStep takes as the cue to unlock. Exactly
// zero left is not yet over and still reads "00 : 00".
std::optional<std::string> FormGamePlay::UnlockCountdownText(const DateTime& completedTutorial, const DateTime& now) {
  const TimeSpan left = completedTutorial.AddMinutes(kZombieCityUnlockMinutes) - now;
  if (left < TimeSpan(0)) return std::nullopt;
  return TwoByTwo(left.Minutes(), left.Seconds());
}

// Map and place are stored from 0 and shown from 1: idMap 0 with top 4 gives "ZONE:1 - BEST:#5".
// Other modes, or an idMode without an entry, give nothing, and the caller then leaves the old
// line and play picture alone.
std::optional<std::string> FormGamePlay::BestCoreText(const GameSave& save) {
  const GameMode_Save* entry = MatchRules::At(save.gameMode, save.idMode);
  if (!entry) return std::nullopt;
  if (save.idMode == MatchRules::kSurvival) {
    return "ZONE:" + std::to_string(entry->idMap + 1) + " - BEST:#" + std::to_string(entry->top + 1);
  }
  if (save.idMode == MatchRules::kRaroza) return "BEST : " + std::to_string(entry->bestCore);
  return std::nullopt;
}

// Level 364 reads "Z"; the rest are counted from 0 and shown from 1, so 0 gives "1" and 363 gives
// "364".
std::string FormGamePlay::ZombieCityLevelText(int zombieLevelOld) {
  return zombieLevelOld == 364 ? "Z" : std::to_string(zombieLevelOld + 1);
}

// --- showing ---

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

  // After a match, Dudire Dide or the tutorial: the last match is torn down and its gold paid.
  // The head start the tutorial's finish gate gave is kept for the first match.
  if (GUIManager::formLast != FormUI::FormMainMenu) gm->ReloadGamePlay(GUIManager::formLast != FormUI::FormTutorial);
  // BtnZombieCity left Dudire Dide as the mode; the home screen goes back to the one remembered in
  // idMode_old. Done ahead of the mode test that picks the clock or the head count.
  if (DataLoader::gameSave && DataLoader::gameSave->idMode == MatchRules::kDudireDide &&
      DataLoader::gameSave->idMode_old != MatchRules::kDudireDide) {
    DataLoader::gameSave->idMode = DataLoader::gameSave->idMode_old;
  }
  // The rank a later home screen announces a rise from.
  if (gm->rank_HomeShown < 0 && DataLoader::gameSave) gm->rank_HomeShown = DataLoader::gameSave->rank;
  // The clock belongs to Raroza VI, the head count to Survival.
  const int mode = GameManager::Mode();
  SetShown(obj_Time, mode == MatchRules::kRaroza);
  SetShown(obj_Pause_Classic, mode == MatchRules::kRaroza);
  SetShown(obj_Alive, mode == MatchRules::kSurvival);
  SetShown(obj_Pause_Survival, mode == MatchRules::kSurvival);
  if (GUIManager::formLast == FormUI::FormTutorial) {
    // Straight from the tutorial into the first match, no play press.
    gm->StartGame();
    // StartGame precedes StartMatch here just as on the home path, where SetUpHome ends with it.
    // false leaves out the steps tied to the play button: the colour swap, the menu's slide and
    // the click count.
    StartMatch(false);
    return;
  }
  SetUpHome();
  // Needs SetUpHome first, because BtnStart returns at once unless isMainMenu is set. A rank rise
  // is not announced on this path and, rank_HomeShown being left as it was, waits for a later
  // visit.
  if (autoStartMatch) {
    BtnStart();
    return;
  }
  AnnounceRankUp();
}

void FormGamePlay::SetUpHome() {
  GameManager* gm = GameManager::instance;
  PlayerController* player = User();

  SetShown(obj_Video, MaxManager::VideoReadyOrEditor());
  // The exact opposite of ReloadStep's test. With no banner, no video and at most 5 reloads
  // counted, the menu is shown here and slides in; otherwise it stays hidden until ReloadStep
  // switches it on with its tweens already at their end. obj_Video has to be set first, since it
  // is read here.
  const bool homeNow = !BannerLoaded() && gm->amountReloadForm <= 5 && !Shown(obj_Video);
  SetShown(obj_AllMainMenu, homeNow);
  gm->isGameEnded = false;
  gm->isGameRunning = false;
  isMainMenu = true;
  UseSlideTweens(true);
  if (homeNow && GUIManager::instance) GUIManager::instance->HideForm(false, true);
  SetFakeRangeShown(player, false);

  Reload_Gold();
  Reload_Rank();
  TakeBackLentSkin();
  ShowToggles();
  if (txt_Name && DataLoader::gameSave) txt_Name->SetTextWithoutNotify(DataLoader::gameSave->user_name);
  Reload_GameMode_BestCore();
  const int played = DataLoader::gameSave ? DataLoader::gameSave->playTime : 0;
  SetShown(obj_GameMode_Lock, played < 2);
  SetShown(obj_GameMode_Unlock, played > 1);
  ShowZombieCity();
  ReloadTips(false);

  StartCoroutine(StartBiggerOffer());
  StartCoroutine(ReloadRoutine());
  gm->StartGame();
}

void FormGamePlay::TakeBackLentSkin() {
  if (!DataLoader::gameSave) return;
  GameSave& save = *DataLoader::gameSave;
  const int skin = save.idCharSkin;
  if (skin < 0 || skin >= static_cast<int>(save.listCharSkin.size())) return;
  CharSkin_Save& lent = save.listCharSkin[skin];
  // A skin lent by a video goes back after its one match.
  if (lent.amountVideAds <= 0 || !lent.play1Game_Unlock1Time) return;
  lent.isUnlock = false;
  // Skin 0 goes into the save and onto the model in the scene; with the save alone the user would
  // still wear the lent skin on the home screen.
  save.idCharSkin = 0;
  PlayerController* player = User();
  if (player && player->characterModel) player->characterModel->SetSkinModel(0, player);
}

void FormGamePlay::ShowToggles() {
  const KeyValueStore* prefs = KeyValueStore::Current();
  const bool vibrate = prefs && prefs->GetInt(kVibrateKey, 0) == 1;
  if (img_Vibrate) img_Vibrate->sprite = vibrate ? sprite_VibrateOn : sprite_VibrateOff;
  if (img_Sound) img_Sound->sprite = MatchRules::SoundOn() ? sprite_SoundOn : sprite_SoundOff;
}

void FormGamePlay::ShowZombieCity() {
  GameManager* gm = GameManager::instance;
  // Hidden first and shown again only if the offer holds, since the last line of this method shows
  // the ordinary button exactly when this one is not on.
  SetShown(obj_ZombieCity_DayZ, false);
  if (gm) gm->isDayZ_Playing = false;
  if (!DataLoader::gameSave) return;
  const GameSave& save = *DataLoader::gameSave;
  SetShown(obj_ZombieCity_Lock, !save.unlockZombieCity);
  SetShown(obj_ZombieCity_Unlock, save.unlockZombieCity);
  if (save.unlockZombieCity) {
    const KeyValueStore* prefs = KeyValueStore::Current();
    std::optional<int> savedDay;
    if (prefs && prefs->HasKey(kDayZKey)) savedDay = prefs->GetInt(kDayZKey, 0);
    SetShown(obj_ZombieCity_DayZ, DayZOffered(DateTime::Now(), save.daysPlayed, DataLoader::dayOpen_DayZ, savedDay));
  }
  if (txt_ZombieCity_Level) txt_ZombieCity_Level->text = ZombieCityLevelText(save.zombie_level_old);
  SetShown(obj_ZombieCity, !Shown(obj_ZombieCity_DayZ));
}

void FormGamePlay::UseSlideTweens(bool home) {
  const std::vector<Ref<TweenPosition>>& tweens = home ? twn_Pos_MainMenu : twn_Pos_Gameplay;
  twn_Pos = tweens;
  twn_Pos_Gold = home ? twn_Pos_Gold_MainMenu : twn_Pos_Gold_Gameplay;
}

void FormGamePlay::AnnounceRankUp() {
  GameManager* gm = GameManager::instance;
  GUIManager* gui = GUIManager::instance;
  if (!gm || !gui || !DataLoader::gameSave) return;
  const int rank = DataLoader::gameSave->rank;
  const int before = gm->rank_HomeShown;
  // The baseline moves before the test, so a rise is announced once: from 2 to 3 opens the popup,
  // and the next visit compares 3 with 3. A drop lowers the baseline too, so climbing back is
  // announced again.
  gm->rank_HomeShown = rank;
  if (rank <= before) return;
  gui->ShowPopup_RankUp(before, rank, RankBadges::Name(rank) + " reached: keep throwing!");
}

// --- refreshers ---

void FormGamePlay::Reload_Gold() {
  if (txt_Gold && DataLoader::gameSave) txt_Gold->text = std::to_string(DataLoader::gameSave->gold);
}

void FormGamePlay::Reload_Rank() {
  GameManager* gm = GameManager::instance;
  if (!gm || !DataLoader::gameSave) return;
  GameSave& save = *DataLoader::gameSave;
  // More than a refresh: once timeOffer has passed 120 and the play button was pressed at least
  // once, it also opens the offer. The timer goes back to 0 first, so the next refresh does not
  // open it again.
  if (gm->timeOffer > 120.0f && save.amountClick_BtnPlay > 0) {
    gm->timeOffer = 0.0f;
    if (GUIManager::instance) GUIManager::instance->ShowPopup_Offer();
  }
  if (const std::string* sprite = MatchRules::At(gm->sprite_Ranks, save.rank); sprite && img_Rank) {
    img_Rank->sprite = Sprite(*sprite);
  }
  // Null when the table has no entry for this rank. The bar then gets threshold 0, which draws it
  // full, and the text drops the target: "30/100" becomes "30".
  const int* threshold = MatchRules::At(gm->amountExp_NextRank, save.rank);
  if (img_ExpCore) {
    auto& bar = static_cast<RectTransform&>(img_ExpCore->transform());
    bar.sizeDelta.x = ExpBarWidth(save.exp, threshold ? *threshold : 0);
  }
  if (txt_Rank) {
    // Formatted in place: GCC 12 warns falsely (-Wrestrict) on chains of "+" with to_string.
    char progress[48];
    if (threshold) {
      std::snprintf(progress, sizeof progress, "   %d/%d", save.exp, *threshold);
    } else {
      std::snprintf(progress, sizeof progress, "   %d", save.exp);
    }
    txt_Rank->text = RankBadges::Name(save.rank) + progress;
  }
  DataLoader::SaveGame();
}

void FormGamePlay::Reload_GameMode_BestCore() {
  if (!DataLoader::gameSave) return;
  const std::optional<std::string> line = BestCoreText(*DataLoader::gameSave);
  if (!line) return;
  if (txt_GameMode_BestCore) txt_GameMode_BestCore->text = *line;
  const bool survival = DataLoader::gameSave->idMode == MatchRules::kSurvival;
  if (img_Play) img_Play->sprite = survival ? sprite_Play_Survival : sprite_Play_BattleIO;
}

void FormGamePlay::Reload_Name() {
  if (!txt_Name || !DataLoader::gameSave) return;
  GameSave& save = *DataLoader::gameSave;
  // A blank name would leave the character's badge empty: the last name stays.
  const std::string& typed = txt_Name->text();
  if (typed.find_first_not_of(" \t") == std::string::npos) {
    txt_Name->SetTextWithoutNotify(save.user_name);
    return;
  }
  save.user_name = typed;
  DataLoader::SaveGame();
  if (PlayerController* player = User()) {
    player->namePlayer = save.user_name;
    if (player->indicator) player->indicator->setUpIndicator(player);
  }
}

// --- home routines ---

Routine FormGamePlay::StartBiggerOffer() {
  // Waits in one-second steps until a video is ready, then makes the offer once and ends; an
  // exception is logged and ends it too. Leaving home ends it at the next step. The continue goes
  // back to the wait, so it does not reach the co_return below.
  while (true) {
    co_await WaitForSeconds(1.0);
    if (!isMainMenu) co_return;
    try {
      if (!MaxManager::VideoReadyOrEditor()) continue;
      SetShown(obj_Video, true);
      SetShown(obj_ZombieCity, true);
      // shaking_ and timeCheck_ guard against doubles: coming home again while the old loop or
      // request is still running must not start a second one.
      if (!shaking_) StartCoroutine(ShakeVideo());
      GameManager* gm = GameManager::instance;
      if (gm && !gm->isCheckedEarning && !Engine::Current().routines().IsRunning(timeCheck_)) {
        timeCheck_ = StartCoroutine(GetTime());
      }
    } catch (const std::exception& e) {
      Log::Error(std::string("Loi FormMainMenu/Show() ") + e.what());
    }
    co_return;
  }
}

Routine FormGamePlay::ShakeVideo() {
  shaking_ = true;
  while (true) {
    co_await WaitForSeconds(8.0);
    // Breaks instead of returning so that shaking_ is cleared. If the user is back home before the
    // 8 s are over, this loop just carries on and StartBiggerOffer starts no other.
    if (!isMainMenu) break;
    if (Shown(obj_Video)) PluginExtension::PlayAToZ(twn_Pos_Video.get());
  }
  shaking_ = false;
}

Routine FormGamePlay::ReloadRoutine() {
  while (isMainMenu) {
    ReloadStep();
    co_await WaitForSeconds(1.0);
    if (GameManager* gm = GameManager::instance) ++gm->amountReloadForm;
  }
}

void FormGamePlay::ReloadStep() {
  GameManager* gm = GameManager::instance;
  if (!gm || !DataLoader::gameSave) return;
  Reload_OfflineEarning();
  if (obj_AllMainMenu && !obj_AllMainMenu->activeSelf() &&
      (BannerLoaded() || gm->amountReloadForm > 5 || Shown(obj_Video))) {
    obj_AllMainMenu->SetActive(true);
    for (const Ref<TweenPosition>& tween : twn_Pos_MainMenu) HoldInPlace(tween.get());
    HoldInPlace(twn_Pos_Gold_MainMenu.get());
  }
  GameSave& save = *DataLoader::gameSave;
  GameObject* label = txt_ZombieCity_TimeUnlock ? &txt_ZombieCity_TimeUnlock->gameObject() : nullptr;
  if (save.unlockZombieCity) {
    if (label) label->SetActive(false);
    return;
  }
  // Set once the saved date fails to parse, so the error is not logged again every second.
  if (countdownStopped_) return;
  const std::optional<DateTime> completed = DateTime::Parse(save.timeCompletedTutorial);
  if (!completed) {
    // The countdown stops and keeps its last text; the rest of the routine goes on.
    countdownStopped_ = true;
    Log::Error("FormGamePlay: timeCompletedTutorial \"" + save.timeCompletedTutorial + "\" is not a date");
    return;
  }
  if (std::optional<std::string> text = UnlockCountdownText(*completed, DateTime::Now())) {
    if (txt_ZombieCity_TimeUnlock) txt_ZombieCity_TimeUnlock->text = *text;
    return;
  }
  save.unlockZombieCity = true;
  ShowZombieCityUnlocked();
}

// --- network time ---

namespace {

std::string ErrorText(const HttpResponse& r) {
  if (!r.error.empty()) return r.error;
  return r.timedOut ? "timed out" : "HTTP " + std::to_string(r.status);
}

const std::string& TimeOfflineEarning() {
  // The function returns a reference, so the fallback has to be a string that outlives the call;
  // hence static.
  static const std::string none;
  return DataLoader::gameSave ? DataLoader::gameSave->timeOfflineEarning : none;
}

}  // namespace

void FormGamePlay::AskTime(const std::string& url) {
  // The callback holds its own share of this slot and never touches the form, so an answer that
  // comes late has somewhere to go. A new request gets a new slot, and an old answer cannot pass
  // for the new one.
  auto answer = std::make_shared<std::optional<HttpResponse>>();
  timeAnswer_ = answer;
  timeRequest_ = Engine::Current().Module<HttpClient>().Get(url, NetworkTime::kTimeoutSeconds,
                                                            [answer](const HttpResponse& r) { *answer = r; });
}

// A check under way ends with its scene: its request is dropped.
void FormGamePlay::OnDestroy() {
  if (timeRequest_ == 0 || TimeAnswered() || !Engine::HasCurrent()) return;
  if (HttpClient* http = Engine::Current().FindModule<HttpClient>()) http->Cancel(timeRequest_);
}

void FormGamePlay::SetEarningBase(int seconds) {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  gm->timeEarning_Base = seconds;
  gm->timeEarning_Playing = 0;
  gm->isCheckedEarning = true;
  Log::Info("Network time: " + std::to_string(seconds) + " s since the last offline earning");
}

Routine FormGamePlay::GetTime() {
  AskTime(Settings::Current().timeWebsite);
  co_await WaitUntil([this] { return TimeAnswered(); });
  // A copy, because the fallback below calls AskTime, which replaces timeAnswer_ while r is still
  // in scope.
  const HttpResponse r = **timeAnswer_;
  if (!r.ok() || !r.error.empty()) {
    Log::Warning("Get Time Error: " + ErrorText(r));
    co_await GetWorldTime();
    co_return;
  }
  // A Date that does not read ends the check with that error, and no second request.
  SetEarningBase(NetworkTime::BaseFromWebsite(r, TimeOfflineEarning()));
}

Routine FormGamePlay::GetWorldTime() {
  AskTime(Settings::Current().timeService);
  co_await WaitUntil([this] { return TimeAnswered(); });
  const HttpResponse r = **timeAnswer_;
  // An error status's body is a page about the error, not the time.
  if (!r.ok()) {
    // No base is set, so isCheckedEarning stays false and a later StartBiggerOffer can ask again.
    Log::Warning("Error: " + ErrorText(r));
    co_return;
  }
  SetEarningBase(NetworkTime::BaseFromWorldTime(r.body, TimeOfflineEarning()));
}

// --- buttons ---

void FormGamePlay::BtnStart() {
  // A second tap while the home screen slides away starts nothing more.
  if (!isMainMenu) return;
  GUIManager::PlayClick();
  // A name being typed is kept as it stands.
  if (txt_Name && txt_Name->isFocused()) txt_Name->DeactivateInputField();
  StartMatch(true);
}

void FormGamePlay::BtnZombieCity(bool isDayZ) {
  GUIManager* gui = GUIManager::instance;
  GameManager* gm = GameManager::instance;
  if (!gui || !gm || !DataLoader::gameSave) return;
  GameSave& save = *DataLoader::gameSave;
  if (!save.unlockZombieCity) {
    gui->ShowPopup_UnlockZombieCity();
    return;
  }
  GUIManager::PlayClick();
  // Remembers the home screen's mode for Show to restore. Dudire Dide itself is left out, or
  // idMode_old would lose the way back. Must come before idMode is overwritten below.
  if (save.idMode == MatchRules::kRaroza || save.idMode == MatchRules::kSurvival) save.idMode_old = save.idMode;
  if (isDayZ) {
    // zombie_level_old is left as it is, so the ordinary run resumes at its own level afterwards.
    // Storing today's day is what makes DayZOffered say no for the rest of the day.
    save.zombie_level = FormZombieCity::kDayZ;
    if (KeyValueStore* prefs = KeyValueStore::Current()) prefs->SetInt(kDayZKey, DateTime::Now().Day());
    gm->isDayZ_Playing = true;
  } else {
    save.zombie_level = save.zombie_level_old;
    gm->isDayZ_Playing = false;
  }
  save.idMode = MatchRules::kDudireDide;
  if (FireBaseManager::me) FireBaseManager::me->post_event_level_start("ZombieCity");
  save.amountClick_BtnPlay += 1;
  DataLoader::SaveGame();
  gui->ChangeForm(FormUI::FormZombieCity);
}

void FormGamePlay::ShowZombieCityUnlocked() {
  SetShown(obj_ZombieCity_Lock, false);
  SetShown(obj_ZombieCity_Unlock, true);
  if (txt_ZombieCity_TimeUnlock) txt_ZombieCity_TimeUnlock->gameObject().SetActive(false);
}

void FormGamePlay::BtnGameMode() {
  GUIManager::PlayClick();
  if (Shown(obj_GameMode_Unlock) && GUIManager::instance) GUIManager::instance->ShowPopup_Mode();
}

void FormGamePlay::BtnWeapon() {
  GUIManager::PlayClick();
  if (GUIManager::instance) GUIManager::instance->ShowPopup_Weapon();
}

void FormGamePlay::BtnCharSkin() {
  GUIManager::PlayClick();
  if (GUIManager::instance) GUIManager::instance->ShowPopup_CharacterSkin();
}

void FormGamePlay::BtnLeft() {
  GUIManager::PlayClick();
  if (!playerMaterialChanger || !DataLoader::gameSave) return;
  playerMaterialChanger->currentIndex = DataLoader::gameSave->idMaterial;
  playerMaterialChanger->leftButton();
}

void FormGamePlay::BtnRight() {
  GUIManager::PlayClick();
  if (!playerMaterialChanger || !DataLoader::gameSave) return;
  playerMaterialChanger->currentIndex = DataLoader::gameSave->idMaterial;
  playerMaterialChanger->rightButton();
}

void FormGamePlay::BtnPressVibrate() {
  GUIManager::PlayClick();
  KeyValueStore* prefs = KeyValueStore::Current();
  if (!prefs) return;
  const bool on = prefs->GetInt(kVibrateKey, 0) == 1;
  prefs->SetInt(kVibrateKey, on ? 0 : 1);
  if (img_Vibrate) img_Vibrate->sprite = on ? sprite_VibrateOff : sprite_VibrateOn;
}

void FormGamePlay::BtnPressSound() {
  if (!DataLoader::gameSave) return;
  GameSave& save = *DataLoader::gameSave;
  save.isSound = !save.isSound;
  if (img_Sound) img_Sound->sprite = save.isSound ? sprite_SoundOn : sprite_SoundOff;
  // Heard only when the sound has just come on.
  GUIManager::PlayClick();
  DataLoader::SaveGame();
}

void FormGamePlay::BtnStartBigger() {
  GUIManager::PlayClick();
  IronsourceServices* ads = IronsourceServices::me;
  if (!ads) return;
  // The video ends later, perhaps after this form is gone, so the reward callback holds a Ref and
  // tests it instead of using this.
  const Ref<FormGamePlay> self(this);
  ads->OnCallShowVideo(
      "", "Start Bigger",
      [] {
        if (DataLoader::gameSave) DataLoader::gameSave->amountVideo += 1;
        if (FireBaseManager::me) FireBaseManager::me->post_event_ad_video_finish("Start Bigger");
      },
      [self] {
        GameManager* gm = GameManager::instance;
        if (!self || !gm) return;
        SetShown(self->obj_Video, false);
        gm->isStartBigger = true;
        PlayerController* player = User();
        if (!player) return;
        player->kill_Exp = gm->amountKill_NextLevel.empty() ? 0 : gm->amountKill_NextLevel[0];
        player->IncreaseKill(Ability::StartBigger, nullptr, false);
        if (GUIManager::instance && GUIManager::instance->cam_Follower) GUIManager::instance->cam_Follower->state = 4;
      },
      [] {});
}

void FormGamePlay::BtnOfflineEarning() {
  GUIManager::PlayClick();
  GameManager* gm = GameManager::instance;
  if (!gm || Popup_Earning::Seconds(*gm) < kOfflineEarningSeconds) return;
  if (GUIManager::instance) GUIManager::instance->ShowPopup_Earning();
}

void FormGamePlay::Reload_OfflineEarning() {
  GameManager* gm = GameManager::instance;
  if (!gm || !DataLoader::gameSave) return;
  const int rank = DataLoader::gameSave->rank;
  const int gold = Popup_Earning::Amount(Popup_Earning::Seconds(*gm), gm->goldEarningMax, rank);
  const int cap = Popup_Earning::Cap(gm->goldEarningMax, rank);
  // A cap of 0 would divide by zero, so it draws full, in line with the text, where gold >= cap
  // reads "FULL". Otherwise 25 of 100 fills a quarter and reads "25".
  if (img_Core_OfflineEarning) img_Core_OfflineEarning->SetFillAmount(cap > 0 ? static_cast<float>(gold) / cap : 1.0f);
  if (txt_Gold_OfflineEarning) txt_Gold_OfflineEarning->text = gold >= cap ? "FULL" : std::to_string(gold);
}

void FormGamePlay::BtnPause() {
  GUIManager* gui = GUIManager::instance;
  if (!gui) return;
  GUIManager::PlayClick();
  gui->ShowPopup_Pause(false, false);
}

// --- the match ---

void FormGamePlay::StartMatch(bool fromPlayButton) {
  GameManager* gm = GameManager::instance;
  GUIManager* gui = GUIManager::instance;
  if (!gm || !gui) return;
  PlayerController* player = gui->playerInstance.get();

  gui->RaiseFloatingTexts();
  if (fromPlayButton) SwapColourWithSkin();
  gm->PlayGame();
  if (gui->indicatorCanvas) gui->indicatorCanvas->SetActive(true);
  if (fromPlayButton && !gm->isNoUIGamePlay && gui->tutorial) gui->tutorial->SetActive(true);
  if (gm->isNoUIGamePlay && CanvasGroupAll) CanvasGroupAll->alpha = 0.0f;
  if (player) player->isCanMove = true;
  gm->isGameRunning = true;
  const bool standings = GameManager::Mode() == MatchRules::kRaroza;
  for (const Ref<Card_TopPlayer>& card : card_Top_AI)
    if (card) card->gameObject().SetActive(standings);
  if (card_Top_Player) card_Top_Player->gameObject().SetActive(standings);
  if (gt) gt->timeCount = gm->time;
  lastTimeCheckAllDead = 0.0f;

  // Cleared before the form is switched over: from here BtnStart ignores presses and the home
  // routines stop.
  isMainMenu = false;
  if (fromPlayButton) {
    // The order around UseSlideTweens matters: twn_Pos holds the menu's tweens for this call and
    // the match's for the HideForm(false, true) after it. Switching sets earlier would hand this
    // call the wrong one. Out of the tutorial the menu is simply switched off, as it never slid
    // in.
    gui->HideForm(true, true);
  } else {
    SetShown(obj_AllMainMenu, false);
  }
  SetShown(obj_Video, false);
  UseSlideTweens(false);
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
  // A negative id means the skin forces no colour; if the user already wears the forced one there
  // is nothing to trade.
  if (forced < 0 || player->idMaterial == forced) return;

  auto colourOf = [gm](int material, const Color& fallback) {
    return material >= 0 && material < static_cast<int>(gm->listColors.size()) ? gm->listColors[material] : fallback;
  };
  // A trade, not a plain change: if the user has 3 and the skin forces 7, an opponent on 7 gets 3
  // and the user gets 7, so colours that were distinct stay distinct. The old id is kept here
  // because the loop hands it out before the user's own is replaced.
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
    // A row needs gold, the row above it shown, and someone after it in the list, so the last
    // character gets no row. Gold of 5, 3, 0, 0 gives two rows; 5, 3, 2 gives two as well, the 2
    // being last.
    shown[j] = j + 1 < count && c && c->point_gold > 0 && previousShown;
    previousShown = shown[j];
    if (!row) continue;
    if (shown[j]) row->Paint(*c, j + 1, c == user, userColour);
    row->SetShown(shown[j]);
  }

  Card_TopPlayer* own = card_Top_Player.get();
  // The extra row is for a user outside the first three: top counts from 0, so top 3 is fourth
  // place and is painted as 4. It waits until the third row is on, so it does not appear below a
  // gap.
  const bool ownShown = user && user->point_gold > 0 && user->top > 2 && shown.size() > 2 && shown[2];
  if (!own) return;
  if (ownShown) own->Paint(*user, user->top + 1, true, userColour);
  own->SetShown(ownShown);
}

void FormGamePlay::ShowAlive(int count) {
  if (!txt_alive) return;
  // Rewrites the text only for a new count or a new label. The label is compared as well, since a
  // replaced one has not been given the text yet.
  if (count == aliveShown_ && txt_alive.get() == aliveLabel_.get()) return;
  aliveShown_ = count;
  aliveLabel_ = txt_alive;
  txt_alive->text = "Alive: " + std::to_string(count);
}

bool FormGamePlay::WeaponTipShown(const GameTuning& tuning, const GameSave& save, int idWeaponBest) {
  // Looks one past the best weapon: a best of -1 means weapon 0, and the last weapon leaves
  // nothing to suggest. A weapon unlocked by video is suggested whatever the gold; otherwise the
  // gold must cover the cost, as 300 does for 250.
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
