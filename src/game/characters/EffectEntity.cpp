#include "game/characters/EffectEntity.h"

void EffectEntity::OnEnable() {}
void EffectEntity::PlayEffect(const Color&) {}
Routine EffectEntity::DisableLater() { co_return; }
