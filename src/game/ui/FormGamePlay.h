#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/FormBase.h"

class CharacterBase;
class Card_TopPlayer;
class GameObject;
class Label;
class GameSave;
class GameTimer;
struct GameTuning;

// The arena scenes' form: the home screen with the field populated behind
// it, then the match's display once play starts. For now it holds what the
// match start and the shop markers need; the rest of the home screen joins
// it later.
class FormGamePlay : public FormBase {
 public:
  // Set by the program to start a match as soon as the home screen shows
  // (the play button's path), for --match and the autopilot.
  static inline bool autoStartMatch = false;

  bool isMainMenu = true;
  Ref<GameObject> obj_AllMainMenu;
  Ref<GameTimer> gt;  // the match clock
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
  float lastTimeCheckAllDead = 0.0f;
  // Markers on the shop buttons: something can be obtained there now.
  Ref<GameObject> obj_Weapon_Tip;
  Ref<GameObject> obj_CharSkin_Tip;

  void Awake() override;
  void Show() override;
  // What the play button does: play begins and the user may move.
  void BtnStart();
  // The pause button: the settings view over the screen, play going on.
  void BtnPause();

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

 private:
  // Play begins: from the play button, or straight after the tutorial.
  void StartMatch(bool fromPlayButton);
  void SwapColourWithSkin();
  bool routedToStartUp_ = false;
  int aliveShown_ = -1;
  Ref<Label> aliveLabel_;
};
