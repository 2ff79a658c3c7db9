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
