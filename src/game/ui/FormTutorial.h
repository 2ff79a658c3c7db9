#pragma once

#include "engine/core/Ref.h"
#include "game/ui/FormBase.h"

class GameObject;

// The tutorial's form: its instruction texts and the wall that keeps the
// way out closed until the third practice bot has fallen.
class FormTutorial : public FormBase {
 public:
  // Kills that open the wall.
  static constexpr int kKillsToOpen = 3;

  Ref<GameObject> obj_Wall_0;   // closes the way out
  Ref<GameObject> obj_Arrow_0;  // first arrow (the scene animates it)
  Ref<GameObject> obj_Text_0;   // how to move
  Ref<GameObject> obj_Text_1;   // how to throw
  Ref<GameObject> obj_Arrow_2;  // toward the exit, hidden at first
  Ref<GameObject> obj_Text_2;

  void Show() override;
  void Update() override;
};
