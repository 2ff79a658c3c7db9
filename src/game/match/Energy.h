#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Collider;
class GameObject;
class TweenPosition;

// A pickup on a roaming node that charges the first character to touch it
// for one strong throw, then comes back five seconds later at the next node
// of the route all pickups share.
class Energy : public Component {
 public:
  // Seconds a taken pickup stays away.
  static constexpr float ReturnSeconds = 5.0f;

  Ref<GameObject> obj_3D;
  Ref<Collider> collider;
  Ref<TweenPosition> twn_Pos;

  void OnTriggerEnter(Collider& other) override;

 private:
  // Back at the next node of the shared route, shown and touchable again.
  void Return();
};
