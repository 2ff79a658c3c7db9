#pragma once

#include <array>

#include "engine/core/MathTypes.h"
#include "game/content/figures/FigureBone.h"

// One frame of a figure's pose: for every bone a turn and a shift away from
// its rest pose. Both are measured against the bone it moves with (its entry
// in kFigureBoneParent), in the figure's own axes (x to the figure's side, y
// up, z forward) as that bone stood at rest. Shifts are in model units.
struct FigurePose {
  struct Bone {
    Quaternion rotation{1, 0, 0, 0};
    Vector3 offset{0, 0, 0};
  };
  std::array<Bone, kFigureBoneCount> bones{};

  Bone& operator[](FigureBone b) { return bones[BoneIndex(b)]; }
  const Bone& operator[](FigureBone b) const { return bones[BoneIndex(b)]; }

  // Back to the rest pose.
  void Clear();
  // out = a at t = 0, b at t = 1 (out may be a or b).
  static void Blend(const FigurePose& a, const FigurePose& b, float t, FigurePose& out);
};
