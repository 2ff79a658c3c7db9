#pragma once

#include <cstdint>

#include "engine/core/MathTypes.h"

class Camera;

// One camera's view for the passes: matrices, where it stands, which layers
// it draws and its frustum planes (inward normals; a point is inside when
// dot(plane.xyz, p) + plane.w >= 0 for all six).
struct RenderView {
  Matrix4x4 viewProjection{1.0f};
  Vector3 position{0.0f};
  Vector3 right{1.0f, 0.0f, 0.0f};  // on screen
  Vector3 up{0.0f, 1.0f, 0.0f};
  uint32_t cullingMask = ~0u;
  // The view matrix turns handedness round (the camera's +x is on the right),
  // so faces wound counter-clockwise in the world show clockwise on screen.
  bool mirrored = false;
  Vector4 planes[6];

  static RenderView Of(const Camera& camera, int width, int height);

  bool DrawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask >> static_cast<uint32_t>(layer) & 1u) != 0;
  }
  // False only when the box is wholly outside one plane.
  bool SeesBox(const Vector3& min, const Vector3& max) const;
  bool SeesSphere(const Vector3& centre, float radius) const;
};
