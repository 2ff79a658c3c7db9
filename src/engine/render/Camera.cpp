#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : RenderWorld::Current().cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

int Camera::pixelWidth() const {
  if (targetTexture) return targetTexture->width();
  Platform* p = Platform::Current();
  return p ? p->ScreenSize().x : 1080;
}

int Camera::pixelHeight() const {
  if (targetTexture) return targetTexture->height();
  Platform* p = Platform::Current();
  return p ? p->ScreenSize().y : 1920;
}

float Camera::aspect() const {
  const int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // The camera looks along its +z with its +x on the right of the screen (the
  // game's convention); GL's view space looks along -z, so only z flips. That
  // mirrors handedness: the renderer turns its front faces round to match.
  const Transform& t = transform();
  Matrix4x4 world = glm::translate(Matrix4x4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  Matrix4x4 flip = glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f));
  return flip * glm::inverse(world);
}

Matrix4x4 Camera::projectionMatrix() const { return ProjectionFor(aspect()); }

Matrix4x4 Camera::ProjectionFor(float viewAspect) const {
  // Settings a perspective cannot take (a zero or NaN angle, planes out of
  // order) would fill the matrix with infinities; they are pulled into range.
  const float fov = std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 0.01f, 179.0f) : 60.0f;
  const float nearPlane = std::isfinite(nearClipPlane) ? std::max(nearClipPlane, 1e-4f) : 0.3f;
  const float farPlane =
      std::isfinite(farClipPlane) && farClipPlane > nearPlane * 1.001f ? farClipPlane : nearPlane * 1.001f + 1e-3f;
  const float a = std::isfinite(viewAspect) && viewAspect > 0.0f ? viewAspect : 1.0f;
  return glm::perspective(glm::radians(fov), a, nearPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
  Vector4 clip = projectionMatrix() * view;
  const float w = clip.w;
  const float safeW = std::abs(w) < 1e-6f ? (w < 0 ? -1e-6f : 1e-6f) : w;
  Vector2 ndc = Vector2(clip.x, clip.y) / safeW;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  Ray r = ScreenPointToRay(Vector2(screen));
  // The distance is along the view axis, not along the ray.
  const Vector3 fwd = transform().forward();
  const float along = glm::dot(r.direction, fwd);
  // From the eye, not the ray's start on the near plane.
  return transform().position() + r.direction * (along > 1e-6f ? screen.z / along : screen.z);
}

Camera::Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  const Vector2 ndc(screen.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f,
                    screen.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f);
  Matrix4x4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  Vector4 nearP = inv * Vector4(ndc, -1.0f, 1.0f);
  Vector4 farP = inv * Vector4(ndc, 1.0f, 1.0f);
  Vector3 a = Vector3(nearP) / nearP.w, b = Vector3(farP) / farP.w;
  Ray r;
  r.origin = a;
  r.direction = glm::normalize(b - a);
  return r;
}

void Camera::Render() {
  if (Renderer* r = Engine::Current().FindModule<Renderer>()) r->RenderCamera(*this);
}

void Camera::OnEnable() { RenderWorld::Current().Add(this); }
void Camera::OnDisable() { RenderWorld::Current().Remove(this); }
