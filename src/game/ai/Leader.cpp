#include "game/ai/Leader.h"

void Leader::Start() {}
void Leader::ReloadAnimation() {}
void Leader::Reborn() {}
