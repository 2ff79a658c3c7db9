#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/ui/PopupBase.h"

class Card_ProcessionDay;
class Card_TopPlayer;
class GameObject;
class GameSave;
class Image;
class Label;
class RectTransform;
class Transform;
struct GameTuning;

// The screen that closes every match: it shows the mode's outcome, turns
// the result into experience, rank, pending gold, best results and the next
// zone or day, offers the triple gold for a video, and leads home or on,
// with the rating prompt and an interstitial on the way when their rules say so.
class Popup_EndGame : public PopupBase {
 public:
  static constexpr const char* kTemplate = "Popup/Popup_EndGame";
  // The rewarded video's event name.
  static constexpr const char* kVideoEvent = "X3 Gold";
  // Seconds of the safety countdown: one, then three more.
  static constexpr float kSafetyFirst = 1.0f;
  static constexpr float kSafetyRest = 3.0f;
  // The progress bar's width at placement 0 and its fall over a whole map's field.
  static constexpr float kBarFull = 635.0f;
  static constexpr float kBarSpan = 400.0f;

  int idAttacker = 0;
  Ref<GameObject> obj_ClassicMode, obj_SurvivalMode, obj_ZombieCity;

  std::vector<Ref<Card_TopPlayer>> listCardTop;
  Ref<Label> txt_Reward_TimeOut, txt_Gold_TimeOut;
  Ref<GameObject> obj_TouchToContinue_TimeOut, obj_Home_TimeOut;
  Ref<GameObject> obj_BtnX3Gold_TimeOut;
  Ref<Image> img_BtnX3Gold_TimeOut;

  Ref<GameObject> obj_KillBy;
  Ref<Label> txt_Top_KillBy, txt_NameAttacker_KillBy, txt_Reward_KillBy, txt_Gold_KillBy;
  Ref<GameObject> obj_TouchToContinue_KillBy, obj_BtnX3Gold_KillBy;
  Ref<Image> img_BtnX3Gold_KillBy;
  Ref<Image> img_MapCur_KillBy, img_MapNext_KillBy;
  Ref<Label> txt_ZoneCur_KillBy, txt_ZoneNext_KillBy;
  Ref<RectTransform> img_ProcessCur_KillBy, img_ProcessBest_KillBy;
  Ref<Label> txt_NotiNextMap_KillBy;

  Ref<GameObject> obj_LastMan;
  Ref<Label> txt_Reward_LastMan, txt_Gold_LastMan;
  // The continue caption: its button and its words.
  Ref<GameObject> text_TouchToContinue_LastMan;
  Ref<Label> txt_TouchToContinue_LastMan;
  Ref<GameObject> obj_BtnX3Gold_LastMan;
  Ref<Image> img_BtnX3Gold_LastMan;
  Ref<Image> img_MapCur_LastMan, img_MapNext_LastMan;
  Ref<Label> txt_ZoneCur_LastMan, txt_ZoneNext_LastMan, txt_NotiNextMap_LastMan;

  Ref<GameObject> obj_ZombieCity_Lose;
  Ref<Image> img_Boss_Lose;
  std::vector<Ref<Card_ProcessionDay>> listProcession_DayLose;
  Ref<GameObject> obj_Home_ZombieCity_Lose, obj_X3Gold_ZombieCity_Lose;
  Ref<Image> img_BtnX3Gold_ZombieCity_Lose;
  Ref<Label> txt_Gold_ZombieCity_Lose, txt_X3Gold_ZombieCity_Lose;

  Ref<GameObject> obj_ZombieCity_Win;
  Ref<Image> img_Boss_Win;
  std::vector<Ref<Card_ProcessionDay>> listProcession_DayWin;
  Ref<GameObject> obj_Home_ZombieCity_Win, obj_X3Gold_ZombieCity_Win;
  Ref<Image> img_BtnX3Gold_ZombieCity_Win;
  Ref<Label> txt_Gold_ZombieCity_Win, txt_X3Gold_ZombieCity_Win, txt_Exp_ZombieCity_Win, txt_Title_ZombieCity_Win;

  Ref<GameObject> obj_EffectFirework_1, obj_EffectFirework_2;
  Ref<GameObject> obj_BtnShot_Lose, obj_BtnShot_Victory;

  bool isVideoAds = false;
  bool isFirebase_Click = false;
  Sprite sprite_BtnOn, sprite_BtnOff;
  int top = 0;

  void Show() override;
  void OnDisable() override;

  void BtnHome();
  void BtnContinue();
  void BtnX3Reward();
  void BtnClose();
  void BtnShot();
  // The small "keep replay" control: marks the replay of this match as kept
  // (past the pruning of old ones), when the run records one.
  void BtnKeepReplay();
  Ref<Label> txt_KeepReplay;

  // The safety countdown is running.
  bool SafetyRunning() const { return safety_.has_value(); }

  // --- the rules, on plain values ---

  // The gold of an amount: its integer part after the Gold bonus of the
  // equipped character skin.
  static int GoldOf(int amount, const GameTuning& tuning, int idCharSkin);
  // The placement reward at `index`, bounded: past the list's end its last
  // entry (the worst placement's), 0 for an empty list.
  static int RewardAt(const std::vector<int>& rewards, int index);
  // Survival's reward index: the placement's tenth of the field.
  static int SurvivalRewardIndex(int top, int amountAI);
  // The experience of a placement in a mode (`amountAI`: the Survival map's field).
  static int Experience(int mode, int top, int amountAI, const std::vector<int>& rewards);
  // Adds experience to the save, rising at most one rank.
  static void AddExperience(GameSave& save, int experience, const std::vector<int>& thresholds);
  static std::string SurvivalMessage(int top, int amountAI);
  // Width of a Survival progress bar at a placement, held between the worst's and the best's.
  static float ProgressWidth(int top, int amountAI);
  // The label of day card k of the block holding zombie_level Z.
  static std::string DayLabel(int zombieLevel, int maxDay, int k);
  // zombie_level after surviving day Z, held to the last day of the day table.
  static int NextZombieLevel(int zombieLevel, int maxDay, int levelCount);
  // The save's best results after a match of gold `a` at placement `t`.
  static void CheckBestCore(GameSave& save, int a, int t);
  static bool RatingRule(const GameSave& save, int userHp);
  static bool InterstitialRule(const GameSave& save, bool videoWatched);

 private:
  void HideButtons();
  void ShowRaroza(int& a);
  void ShowSurvival(int M, int& a, bool& unlocked);
  void ShowDudireDide(int Z, int& p, int& a);
  void PostAnalytics(int m, int M, int Z, int R, int a);
  void SetX3Shown(const Ref<GameObject>& button, bool shown, const char* postShow);
  void SetGoldLabels(int gold);
  void ShowInter(bool isBackHome);
  void ChangeScene(bool isBackHome);
  void OpenRate(bool isBackHome);
  void StopSafety();
  void EffectWin();
  void ZoomIn();
  // Shows `go` after `delay` seconds, unless the popup was shown afresh meanwhile.
  void ShowLater(float delay, Ref<GameObject> go);
  Routine X3LookRoutine();
  Routine SafetyRoutine(bool isBackHome);

  std::optional<RoutineHandle> safety_;
  int showing_ = 0;  // counts showings, so a late task of an earlier one does nothing
};
