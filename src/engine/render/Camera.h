#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/render/RenderTexture.h"

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A perspective view along the object's forward (+z), y up. Screen points
// are in pixels with the origin at the lower-left corner, like the pointer.
// With a targetTexture it draws into that picture instead of the screen.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 400.0f;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.53f, 0.74f, 0.86f, 1.0f};
  float depth = 0.0f;          // lower draws first
  uint32_t cullingMask = ~0u;  // layers drawn (bit per layer)
  RenderTexturePtr targetTexture;

  // The enabled camera tagged "MainCamera", else the first enabled camera.
  static Camera* main();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Matrix4x4 worldToCameraMatrix() const;  // GL view space (looks down -z)
  Matrix4x4 projectionMatrix() const;     // GL clip space
  // The projection for a view of that width over height (a render pass's).
  Matrix4x4 ProjectionFor(float viewAspect) const;

  // z is the distance in front of the camera along its forward; negative
  // behind it (x and y then mirror, as a projection does).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;  // 0..1 across the view
  // A point at `distance` in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
  };
  Ray ScreenPointToRay(const Vector2& screen) const;

  // Draws this camera now (into its targetTexture when set). Nothing without a GL renderer.
  void Render();

  void OnEnable() override;
  void OnDisable() override;
};
