/*
 * Derives a view's matrix, screen axes and frustum planes from a camera, then tests bounds against
 * those planes.
 */
#include "engine/render/gl/RenderView.h"

#include <glm/gtc/matrix_access.hpp>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

RenderView RenderView::Of(const Camera& camera, int width, int height) {
  RenderView v;
  const Matrix4x4 view = camera.worldToCameraMatrix();
  // Each side counts as at least 1, so a zero height can't divide by zero.
  const float aspect = static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
  v.viewProjection = camera.ProjectionFor(aspect) * view;
  v.position = camera.transform().position();
  // The view's own axes in world space: the rows of its rotation part.
  v.right = Vector3(glm::row(view, 0));
  v.up = Vector3(glm::row(view, 1));
  v.cullingMask = camera.cullingMask;
  v.mirrored = glm::determinant(glm::mat3(view)) < 0.0f;
  // Gribb-Hartmann: planes from the rows of the combined matrix.
  const Matrix4x4& m = v.viewProjection;
  const Vector4 r0 = glm::row(m, 0), r1 = glm::row(m, 1), r2 = glm::row(m, 2), r3 = glm::row(m, 3);
  // In GL clip space -w <= x becomes (r3 + r0) dot p >= 0; the other five follow likewise.
  const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (int i = 0; i < 6; ++i) {
    const float len = glm::length(Vector3(raw[i]));
    // Unit normals make the plane value a true distance, which SeesSphere() compares with the
    // radius.
    v.planes[i] = len > 0.0f ? raw[i] / len : raw[i];
  }
  return v;
}

bool RenderView::SeesBox(const Vector3& min, const Vector3& max) const {
  for (const Vector4& p : planes) {
    // The corner furthest along the plane's normal.
    const Vector3 far(p.x >= 0 ? max.x : min.x, p.y >= 0 ? max.y : min.y, p.z >= 0 ? max.z : min.z);
    if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0.0f) return false;
  }
  return true;
}

// At a signed distance of -2, radius 3 is seen and radius 1 is not. A sphere just outside a
// frustum corner may still pass.
bool RenderView::SeesSphere(const Vector3& centre, float radius) const {
  for (const Vector4& p : planes) {
    if (glm::dot(Vector3(p), centre) + p.w < -radius) return false;
  }
  return true;
}
