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
  // A round bush about 1.4 across and 1 high.
  static void Bush(MeshBuilder& b, const Color& leaves);
  // A low bed of soil edged in stone, 2.4 by 1.4, with flowers of `bloom` in rows.
  static void FlowerBed(MeshBuilder& b, const Color& bloom);
  // A square stone tub 1.2 across with a clipped shrub in it.
  static void Planter(MeshBuilder& b, const Color& leaves);
};
