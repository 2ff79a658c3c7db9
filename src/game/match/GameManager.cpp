#include "game/match/GameManager.h"

#include "engine/core/GameObject.h"

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() {
  if (instance != nullptr && instance != this) {
    Destroy(&gameObject());
    return;
  }
  instance = this;
}

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameManager::Start() {}
void GameManager::Update() {}
void GameManager::OnApplicationQuit() {}
void GameManager::StartGame() {}
void GameManager::PlayGame() {}
void GameManager::StopGameByPlayerDead() {}
void GameManager::StopGameByTimeOut() {}
void GameManager::stopGameByWin() {}
void GameManager::ReloadGamePlay(bool) {}
int GameManager::GetidWeaponAI() { return 0; }
void GameManager::OpenIndicator(int) {}
void GameManager::RandomAnimator() {}
Card_Particle* GameManager::GetEffectGetHit() { return nullptr; }
void GameManager::ReloadAll_CharMinDistance() {}
void GameManager::CheckBanner() {}
void GameManager::AddTextureOnList(TexturePtr) {}
void GameManager::ChangeGold(int, const std::string&, bool) {}
int GameManager::Mode() { return 1; }
Routine GameManager::SecondClock() { co_return; }
Routine GameManager::OpenIndicatorRoutine(int) { co_return; }
Routine GameManager::RandomAnimatorRoutine() { co_return; }
void GameManager::StopGame(float, int) {}
