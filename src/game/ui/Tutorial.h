#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;
class GameSave;

// The joystick hint of the early matches: a hand showing the drag. It
// hides while the finger is down, comes back when it lifts, and goes for
// good at the third touch of the match, or at the first for a player whose
// best results show they know the game.
class Tutorial : public Component {
 public:
  // Touches after which the hint goes for good.
  static constexpr int kTouches = 2;

  int amountRelease = 0;
  Ref<GameObject> obj_All;   // what shows
  Ref<GameObject> obj_Hand;  // the hand (the scene animates it)

  void Awake() override;
  void Update() override;

  // A player who no longer needs the hint: Raroza VI best place sixth or
  // better, or a Survival best of 5 or more.
  static bool Knows(const GameSave& save);
};
