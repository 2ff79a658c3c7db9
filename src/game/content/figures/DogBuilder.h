#pragma once

#include "engine/core/GameObject.h"

// The zombie city's dog: a boxy four-legged figure on the dog rig (hips,
// chest, head, four legs, tail), facing +z, about 2 tall at the head and 3
// long. Rest pose (local to the parent):
//   root
//     Spine (hips)     (0, 1.05, -0.6)
//       tail           (0, 0.15, -0.5), turned (35, 0, 0): points back and up
//       back legs      (-+0.36, -0.1, -0.05)  legs hang down 0.95 to the ground
//       Spine2 (chest) (0, 0.05, 1.15)
//         Head         (0, 0.5, 0.5)
//         front legs   (-+0.36, -0.15, 0.1)
class DogBuilder {
 public:
  static GameObject& Build(Transform* parent);
  static void RegisterTemplate();
};
