#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Collider;
class GameObject;
class TweenPosition;

// A pickup on a roaming node that charges the first character to touch it
// for one strong throw. Its behaviour comes with the pickup code.
class Energy : public Component {
 public:
  Ref<GameObject> obj_3D;
  Ref<Collider> collider;
  Ref<TweenPosition> twn_Pos;
};
