#include "game/content/figures/FigurePose.h"

#include <algorithm>
#include <cmath>

namespace {

// Shortest-way blend of two turns; nlerp is plenty for a 0.12 s fade and
// has no trouble with nearly equal turns.
Quaternion BlendTurn(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion to = glm::dot(a, b) < 0.0f ? -b : b;
  Quaternion q = a * (1.0f - t) + to * t;
  float len = glm::length(q);
  return len > 1e-6f ? q / len : b;
}

}  // namespace

void FigurePose::Clear() { bones.fill(Bone{}); }

void FigurePose::Blend(const FigurePose& a, const FigurePose& b, float t, FigurePose& out) {
  t = std::clamp(t, 0.0f, 1.0f);
  for (size_t i = 0; i < kFigureBoneCount; ++i) {
    out.bones[i].rotation = BlendTurn(a.bones[i].rotation, b.bones[i].rotation, t);
    out.bones[i].offset = a.bones[i].offset + (b.bones[i].offset - a.bones[i].offset) * t;
  }
}
