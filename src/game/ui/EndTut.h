#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;
class TweenPosition;

// A gate of the tutorial's passage. The first (id 0) shows the next step and
// the practice bots' badges as the user walks through it, once; the finish
// gate ends the tutorial and sends the user home, into the first match.
class EndTut : public Component {
 public:
  int id = 0;
  std::vector<Ref<TweenPosition>> twn_Pos;
  Ref<GameObject> obj_Disable;
  Ref<GameObject> obj_Enable;

  void OnTriggerEnter(Collider& other) override;

 private:
  void FirstGate();
  void FinishGate();
};
