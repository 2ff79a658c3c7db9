#pragma once

#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/MeshBuilder.h"

// Small placing shortcuts over MeshBuilder that the model files share.
class ModelShapes {
 public:
  // A flat piece in the xy plane (corners as x, y), `thickness` deep in z, centred on z = 0.
  static void Flat(MeshBuilder& b, const std::vector<Vector2>& outlineXY, float thickness);
  // A round bar along y from y0 to y1.
  static void Bar(MeshBuilder& b, float radius, float y0, float y1, int segments = 6);
  static void BoxAt(MeshBuilder& b, const Vector3& at, const Vector3& size, float bevel = 0.0f,
                    const Vector3& euler = Vector3(0.0f));
  static void BallAt(MeshBuilder& b, const Vector3& at, float radius, const Vector3& scale = Vector3(1.0f),
                     int segments = 8, int rings = 5);
  // A cone standing at `at`, turned by `euler`, base radius r0 to top radius r1.
  static void ConeAt(MeshBuilder& b, const Vector3& at, const Vector3& euler, float r0, float r1, float height,
                     int segments = 6);
  // The same outline mirrored left to right (keeps the winding).
  static std::vector<Vector2> Mirror(const std::vector<Vector2>& outline);
};
