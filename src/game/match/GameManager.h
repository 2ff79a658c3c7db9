#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/data/GameEnums.h"
#include "game/data/GameTuning.h"

// The match controller: one live instance kept across scene loads. Its
// authored values and catalogues are the GameTuning it inherits.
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
  int rateZombie = 0;
  float timeOffer = 0.0f;
  int timeEarning_Base = 0;
  int timeEarning_Playing = 0;
  bool isCheckedEarning = false;
  bool isShowBanner = false;
  bool isFirstOpen_FormMainMenu = false;
  int amountReloadForm = 0;
  bool isFirebase_First_Play_ZombieCity = false;
  bool isIOS = false;
  float lastTimeCheckUpdate = 0.0f;

  void Awake() override;
  void OnDestroy() override;
};
