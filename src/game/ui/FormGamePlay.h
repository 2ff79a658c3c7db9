#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/HttpResponse.h"
#include "engine/ui/Sprite.h"
#include "game/ui/FormBase.h"

class CanvasGroup;
class CharacterBase;
class Card_TopPlayer;
class GameObject;
class Image;
class InputField;
class Label;
class GameSave;
class GameTimer;
class PlayerMaterialChanger;
class TweenAlpha;
class TweenPosition;
struct GameTuning;

// The arena scenes' form: first the home screen, with the field populated
// behind it and the user's character standing in the arena, then the
// match's display once play starts, without a scene change.
class FormGamePlay : public FormBase {
 public:
  // Set by the program to start a match as soon as the home screen shows
  // (the play button's path), for --match and the autopilot.
  static inline bool autoStartMatch = false;
  // Width of the experience bar when full.
  static constexpr float kExpBarWidth = 265.0f;
  // Minutes from the end of the tutorial until Dudire Dide opens.
  static constexpr double kZombieCityUnlockMinutes = 12.0;
  // Local time of day (minutes) from which "Day Z" is offered: 17:30.
  static constexpr int kDayZFromMinute = 17 * 60 + 30;
  // Seconds of offline earning before its button opens anything.
  static constexpr int kOfflineEarningSeconds = 20;
  static constexpr const char* kVibrateKey = "Vibrate";
  static constexpr const char* kDayZKey = "save_day_z";

  Ref<GameObject> obj_AllMainMenu;
  bool isMainMenu = true;
  Ref<CanvasGroup> CanvasGroupAll;
  std::vector<Ref<TweenPosition>> twn_Pos_MainMenu;
  Ref<TweenPosition> twn_Pos_Gold_MainMenu;
  std::vector<Ref<TweenPosition>> twn_Pos_Gameplay;
  Ref<TweenPosition> twn_Pos_Gold_Gameplay;
  // The in-match display: the Raroza VI clock, the Survival head count, the
  // Raroza VI standings rows and the pause buttons of the two modes.
  Ref<GameObject> obj_Time;
  Ref<Label> txt_time;
  Ref<Label> txt_TimeEnd;
  Ref<GameObject> obj_Alive;
  Ref<Label> txt_alive;  // "Alive: 30"
  std::vector<Ref<Card_TopPlayer>> card_Top_AI;
  Ref<Card_TopPlayer> card_Top_Player;
  Ref<GameObject> obj_Pause_Classic;
  Ref<GameObject> obj_Pause_Survival;
  Ref<GameTimer> gt;  // the match clock
  float lastTimeCheckAllDead = 0.0f;
  // The home screen.
  Ref<Image> img_Vibrate;
  Sprite sprite_VibrateOn, sprite_VibrateOff;
  Ref<Image> img_Sound;
  Sprite sprite_SoundOn, sprite_SoundOff;
  Ref<Label> txt_Gold;
  Ref<Image> img_Rank;
  Ref<Image> img_ExpCore;
  Ref<Label> txt_Rank;        // the rank's name and the experience toward the next
  Ref<GameObject> obj_Video;  // the start-bigger video offer
  Ref<TweenPosition> twn_Pos_Video;
  Ref<Image> img_Core_OfflineEarning;
  Ref<Label> txt_Gold_OfflineEarning;
  Ref<GameObject> obj_OfflineEarning;
  Ref<GameObject> obj_GameMode_Lock, obj_GameMode_Unlock;
  Ref<InputField> txt_Name;
  Ref<Image> img_Play;
  Sprite sprite_Play_BattleIO, sprite_Play_Survival;
  Ref<TweenAlpha> twn_Alpha_Play;
  // Markers on the shop buttons: something can be obtained there now.
  Ref<GameObject> obj_Weapon_Tip;
  Ref<GameObject> obj_CharSkin_Tip;
  Ref<GameObject> obj_ZombieCity, obj_ZombieCity_DayZ;
  Ref<Label> txt_GameMode_BestCore;
  Ref<Label> txt_ZombieCity_Level;
  Ref<Label> txt_ZombieCity_TimeUnlock;
  Ref<GameObject> obj_ZombieCity_Lock, obj_ZombieCity_Unlock;
  Ref<PlayerMaterialChanger> playerMaterialChanger;

  void Awake() override;
  void Show() override;
  void OnDestroy() override;

  // The buttons.
  void BtnStart();
  void BtnZombieCity(bool isDayZ);
  void BtnGameMode();
  void BtnWeapon();
  void BtnCharSkin();
  void BtnLeft();
  void BtnRight();
  void BtnPressVibrate();
  void BtnPressSound();
  void BtnStartBigger();
  void BtnOfflineEarning();
  // The pause button: the settings view over the screen, play going on.
  void BtnPause();

  // Refreshers, also called by the shops and the mode choice.
  void Reload_Gold();
  void Reload_Rank();
  void Reload_GameMode_BestCore();
  // Dudire Dide is open: the lock and its countdown give way to the button.
  void ShowZombieCityUnlocked();
  // End of editing of the name field: the name is kept.
  void Reload_Name();
  // The offline-earning button's gauge (its share of the cap) and amount.
  void Reload_OfflineEarning();

  // The Raroza VI rows from the ranking, best first: a row shows while the
  // rows above it show and its character has points; the user's own row
  // shows below the third when the user is further down.
  void ShowStandings(const std::vector<Ref<CharacterBase>>& sorted, const CharacterBase* user);
  // "Alive: " and the Survival head count, written only when the count changes.
  void ShowAlive(int count);

  // Shows or hides the two shop markers; with playTweens their scale tweens pop them in.
  void ReloadTips(bool playTweens);
  // A next weapon after the best owned one can be had for a video or for the gold in hand.
  static bool WeaponTipShown(const GameTuning& tuning, const GameSave& save, int idWeaponBest);
  // The gold in hand buys the first paid character skin.
  static bool CharSkinTipShown(const GameTuning& tuning, const GameSave& save);

  // The rules of the home screen, on plain values.
  // The experience bar's width: its share of the next rank, never past full.
  static float ExpBarWidth(int exp, int threshold);
  // "Day Z" is offered from 17:30 to a player of dayOpen days or more who
  // has not started it on this day of the month (savedDay: "save_day_z").
  static bool DayZOffered(const DateTime& now, int daysPlayed, int64_t dayOpen, std::optional<int> savedDay);
  // The Dudire Dide countdown, "07 : 05"; nullopt once the time is up.
  static std::optional<std::string> UnlockCountdownText(const DateTime& completedTutorial, const DateTime& now);
  // The best-result line of the play button's mode; nullopt for another mode.
  static std::optional<std::string> BestCoreText(const GameSave& save);
  // The next Dudire Dide day: "Z" for the Day Z run, else its number.
  static std::string ZombieCityLevelText(int zombieLevelOld);

 private:
  // Play begins: from the play button, or straight after the tutorial.
  void StartMatch(bool fromPlayButton);
  void SwapColourWithSkin();
  void SetUpHome();
  void TakeBackLentSkin();
  void ShowToggles();
  void ShowZombieCity();
  void UseSlideTweens(bool home);
  // The rank-up popup when a rank was gained since the home screen last showed.
  void AnnounceRankUp();
  Routine StartBiggerOffer();
  Routine ShakeVideo();
  Routine ReloadRoutine();
  // The network time check: the web site's Date header, else the world-time
  // service's "datetime". Only a time that reads sets the earning's base.
  Routine GetTime();
  Routine GetWorldTime();
  // Sends one request of the check; its answer lands in timeAnswer_.
  void AskTime(const std::string& url);
  bool TimeAnswered() const { return timeAnswer_ && timeAnswer_->has_value(); }
  static void SetEarningBase(int seconds);
  // One pass of the reload routine.
  void ReloadStep();
  bool routedToStartUp_ = false;
  bool shaking_ = false;
  RoutineHandle timeCheck_;  // the network time check, while it runs
  uint64_t timeRequest_ = 0;
  // Shared with the request's callback, which holds no pointer to the form.
  std::shared_ptr<std::optional<HttpResponse>> timeAnswer_;
  // The tutorial's date could not be read: no countdown this showing.
  bool countdownStopped_ = false;
  int aliveShown_ = -1;
  Ref<Label> aliveLabel_;
};
