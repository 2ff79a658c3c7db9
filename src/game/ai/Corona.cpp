#include "game/ai/Corona.h"

void Corona::Awake() {}
void Corona::Start() {}
void Corona::ReloadAnimation() {}
void Corona::Reborn() {}
