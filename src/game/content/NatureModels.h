#pragma once

#include "engine/core/MathTypes.h"

class MeshBuilder;

// Trees and bushes, standing on their local origin. A tree's canopy takes the
// colour it is given, in a few shades; the trunk is always bark brown.
class NatureModels {
 public:
  static constexpr int kTreeVariants = 3;  // round, pine, poplar

  // A living tree (variant 0..2) or, when `dead`, a bare burnt one.
  static void Tree(MeshBuilder& b, int variant, const Color& canopy, bool dead);
  // Radius and height of a tree at scale 1, for its shadow.
  static float TreeRadius(int variant);
  static float TreeHeight(int variant);
  // A hedge row along x, `length` long, about 1.1 high.
  static void Hedge(MeshBuilder& b, float length, const Color& leaves, float seed);
};
