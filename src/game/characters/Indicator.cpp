#include "game/characters/Indicator.h"

void Indicator::setUpIndicator(CharacterBase*) {}
void Indicator::UpdateText() {}
void Indicator::OnDeath() {}
void Indicator::OnReborn() {}
