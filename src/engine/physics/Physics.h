#pragma once

#include <limits>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/physics/RaycastHit.h"

// The game's calls into the physics of the running engine.
//
// Colliders are upright prisms of unlimited height standing on the ground
// plane, so a ray hits them where its shadow on the ground does; the height
// of the hit comes from the ray itself. A ray going straight up or down hits
// nothing, and a ray that starts inside a collider does not hit that one.
class Physics {
 public:
  static constexpr int kAllLayers = -1;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit along the ray within maxDistance on the layers of
  // layerMask (bit n = layer n). Triggers are skipped unless hitTriggers.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit, bool hitTriggers = false);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, bool hitTriggers = false);

  // Objects on layers a and b stop touching each other: no pushes, no
  // trigger reports, no blocking for a CharacterController. Symmetric.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
};
