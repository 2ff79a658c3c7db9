/*
 * Blends linearly and writes through the Transform setters; a curve value beyond 0 to 1 overshoots
 * the end points.
 */
#include "engine/core/TweenPosition.h"

#include "engine/core/Transform.h"

void TweenPosition::OnUpdate(float f, bool) {
  Vector3 p = from + (to - from) * f;
  if (worldSpace) {
    transform().SetPosition(p);
  } else {
    transform().SetLocalPosition(p);
  }
}
