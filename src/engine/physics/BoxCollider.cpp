/*
 * Flattens the box onto the ground plane as centre, half sizes and yaw; absolute scales keep
 * mirrored objects positive, so width 4 at scale -2 gives half width 4.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

Collider::Footprint BoxCollider::WorldFootprint() const {
  const Transform& t = transform();
  Vector3 c = t.TransformPoint(center());
  Vector3 s = t.lossyScale();
  Footprint f;
  f.isBox = true;
  f.center = {c.x, c.z};
  f.halfSize = {CheckedLength(0.5f * size_.x * std::abs(s.x), "a half width of"),
                CheckedLength(0.5f * size_.z * std::abs(s.z), "a half depth of")};
  f.angle = GroundAngle(t);
  return f;
}
