#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "game/data/GameEnums.h"
#include "game/data/GameTuning.h"

class Card_Particle;
class CharacterBase;
class Leader;
class PlayerController;
class Transform;

// The match controller: one live instance kept across scene loads. Its
// authored values and catalogues are the GameTuning it inherits. It starts
// the app, sets a match up for the saved mode, begins it, ends it and tears
// it down again.
class GameManager : public Component, public GameTuning {
 public:
  static GameManager* instance;

  bool isGameRunning = false;
  bool isGameEnded = false;
  int amountAIWait = 0;
  int amountAIAlive = 0;
  Ability ability_Cur = Ability::None;
  bool isStartBigger = false;
  bool isDayZ_Playing = false;
  std::vector<int> list_IDNameShuffed;
  Ref<Leader> enemy;
  int rateZombie = 0;
  float timeOffer = 0.0f;
  int timeEarning_Base = 0;
  int timeEarning_Playing = 0;
  bool isCheckedEarning = false;
  bool isShowBanner = false;
  bool isFirstOpen_FormMainMenu = false;
  int amountReloadForm = 0;
  int rank_HomeShown = -1;  // the rank the home screen last showed, -1 before the first
  bool isFirebase_First_Play_ZombieCity = false;
  bool isIOS = false;
  std::vector<TexturePtr> ds;                       // the last three screenshots
  std::vector<Ref<CharacterBase>> sortedDataForUI;  // the standings, best first
  float lastTimeCheckUpdate = 0.0f;

  void Awake() override;
  void Start() override;  // start-up
  void Update() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  void StartGame();
  void PlayGame();
  void StopGameByPlayerDead();
  void StopGameByTimeOut();
  void stopGameByWin();
  void ReloadGamePlay(bool reloadStartBigger);
  int GetidWeaponAI();
  void OpenIndicator(int idChar);
  void RandomAnimator();
  Card_Particle* GetEffectGetHit();
  void ReloadAll_CharMinDistance();
  void CheckBanner();
  void AddTextureOnList(TexturePtr texture);
  // The Raroza VI standings: each character's place and the in-match rows.
  // Unforced it runs only in a running Raroza VI match, at most every 0.5 s.
  void SortPlayer(bool forceReload);
  // The one way gold changes: saves, and reports when isFirebase.
  void ChangeGold(int amount, const std::string& nameEvent, bool isFirebase);

  // The running mode (the save's idMode), 1 without a save.
  static int Mode();

  // The set skin of a bot colour index, random where there is none.
  int SetSkinOfColour(int colour);

 private:
  Routine SecondClock();
  Routine OpenIndicatorRoutine(int idChar);
  Routine RandomAnimatorRoutine();
  void StopGame(float delay, int killer);

  // Match set-up pieces (StartGame).
  void PlaceEnergy();
  void SetUpUser(PlayerController& user, Transform* node);
  // The bot for table entry `i`: the old table's when it has one, else a
  // fresh copy of the mode's template at `node`; `day` is set in Dudire Dide
  // only. Null when none can be made.
  Leader* TakeBot(int i, Transform* node, const std::vector<Ref<CharacterBase>>& oldTable, const Data_Level* day);
  void SpawnStats(Leader& bot);
  void DressBot(Leader& bot, int i, const std::vector<int>& colourOrder);
  int DrawBotSkin(const Leader& bot);
  int BotSkillLevel();

  // ReloadAll_CharMinDistance's lists, kept between ticks so it allocates nothing.
  struct Spot {
    int index = -1;
    Vector3 position{0, 0, 0};
  };
  std::vector<Spot> liveChars_;
  std::vector<Spot> shownEnergy_;
};
