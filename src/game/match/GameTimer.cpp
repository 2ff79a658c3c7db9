#include "game/match/GameTimer.h"

// The countdown comes with the clock code.
void GameTimer::Update() {}
std::string GameTimer::ClockText(float seconds) {
  (void)seconds;
  return {};
}
