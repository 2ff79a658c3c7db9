#pragma once

#include "engine/core/Ref.h"
#include "game/ui/FormBase.h"

class GameObject;
class GameTimer;

// The arena scenes' form: the home screen with the field populated behind
// it, then the match's display once play starts. For now it holds what the
// match start needs; the home screen's widgets join it later.
class FormGamePlay : public FormBase {
 public:
  // Set by the program to start a match as soon as the home screen shows
  // (the play button's path), for --match and the autopilot.
  static inline bool autoStartMatch = false;

  bool isMainMenu = true;
  Ref<GameObject> obj_AllMainMenu;
  Ref<GameTimer> gt;  // the match clock

  void Awake() override;
  void Show() override;
  // What the play button does: play begins and the user may move.
  void BtnStart();
};
