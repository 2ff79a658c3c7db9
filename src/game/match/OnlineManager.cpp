#include "game/match/OnlineManager.h"

#include "game/ai/Leader.h"

// The population tick comes with the arena population code.
void OnlineManager::FixedUpdate() {}
