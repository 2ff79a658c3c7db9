#pragma once

#include "engine/core/MathTypes.h"

class Light;

// The lighting a pass draws with: the first enabled Light of the world, or a
// plain sun from above when there is none.
struct SceneLight {
  Vector3 toLight{0.3f, 0.8f, 0.5f};       // unit, towards the sun
  Vector3 direction{-0.3f, -0.8f, -0.5f};  // unit, the way the light goes
  Vector3 color{1.0f, 0.96f, 0.88f};       // times intensity
  Vector3 ambientSky{0.62f, 0.70f, 0.82f};
  Vector3 ambientGround{0.42f, 0.38f, 0.33f};
  Color shadowColor{0.10f, 0.12f, 0.22f, 0.38f};
  Vector3 fogColor{0.72f, 0.84f, 0.93f};
  float fogStart = 60.0f;
  float fogEnd = 220.0f;

  static SceneLight FromWorld();
};
