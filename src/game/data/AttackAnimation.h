#pragma once

// Authored with the attack animations; the game's logic does not read it.
struct AttackAnimation {
  int actionId = 0;
  float animationDuration = 0.0f;
  float launchDuration = 0.0f;
  float speed = 0.0f;
  bool isAnimationForLeftHandWeapon = false;
};
