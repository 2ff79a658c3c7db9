/*
 * Restarts a tween from either end by setting its factor before starting it in that direction.
 */
#include "game/match/PluginExtension.h"

#include "engine/core/Tween.h"

void PluginExtension::PlayAToZ(Tween* tween) {
  if (!tween) return;
  tween->SetFactor(0.0f);
  tween->PlayForward();
}

void PluginExtension::PlayZToA(Tween* tween) {
  if (!tween) return;
  tween->SetFactor(1.0f);
  tween->PlayReverse();
}
