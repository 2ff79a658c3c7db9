#include "game/characters/LocationIndicator.h"

void LocationIndicator::Start() {}
void LocationIndicator::FixedUpdate() {}
