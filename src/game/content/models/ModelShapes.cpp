/*
 * Places single primitives in a MeshBuilder. Each drawing helper wraps its moves in Push and Pop,
 * so the caller's placement is unchanged afterwards, and the current colour and sub-mesh apply.
 */
#include "game/content/models/ModelShapes.h"

void ModelShapes::Flat(MeshBuilder& b, const std::vector<Vector2>& outlineXY, float thickness) {
  std::vector<Vector2> o;
  o.reserve(outlineXY.size());
  // Turned a quarter about x, the prism's (x, z) outline reads as (x, -y).
  for (const Vector2& p : outlineXY) o.push_back({p.x, -p.y});
  b.Push();
  // The later call acts on the points first: the prism is centred on its own height, then turned
  // so that height runs along z. Corner (0.08, 0.5) goes in as (0.08, -0.5) and the turn brings it
  // back to y = 0.5.
  b.Rotate({90, 0, 0});
  b.Translate({0, -thickness * 0.5f, 0});
  b.AddPrism(o, thickness);
  b.Pop();
}

void ModelShapes::Bar(MeshBuilder& b, float radius, float y0, float y1, int segments) {
  b.Push();
  b.Translate({0, y0, 0});
  // Needs y1 above y0, as the difference is the cylinder's height.
  b.AddCylinder(radius, y1 - y0, segments);
  b.Pop();
}

void ModelShapes::BoxAt(MeshBuilder& b, const Vector3& at, const Vector3& size, float bevel, const Vector3& euler) {
  b.Push();
  b.Translate(at);
  b.Rotate(euler);
  if (bevel > 0.0f) {
    b.AddBeveledBox(size, bevel);
  } else {
    b.AddBox(size);
  }
  b.Pop();
}

void ModelShapes::BallAt(MeshBuilder& b, const Vector3& at, float radius, const Vector3& scale, int segments,
                         int rings) {
  b.Push();
  b.Translate(at);
  // Scaling after the move stretches the ball about its own centre and leaves `at` alone.
  b.Scale(scale);
  b.AddSphere(radius, segments, rings);
  b.Pop();
}

void ModelShapes::ConeAt(MeshBuilder& b, const Vector3& at, const Vector3& euler, float r0, float r1, float height,
                         int segments) {
  b.Push();
  b.Translate(at);
  b.Rotate(euler);
  b.AddCone(r0, r1, height, segments);
  b.Pop();
}

std::vector<Vector2> ModelShapes::Mirror(const std::vector<Vector2>& o) {
  std::vector<Vector2> m;
  // Negating x alone would reverse the winding, so the corners are also read from last to first.
  for (auto it = o.rbegin(); it != o.rend(); ++it) m.push_back({-it->x, it->y});
  return m;
}
