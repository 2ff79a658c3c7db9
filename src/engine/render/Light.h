#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

// The sun: a directional light shining along the object's forward, with the
// hemisphere ambient around it (sky colour from above, ground colour from
// below) and the tint of the blob shadows it casts. The renderer uses the
// first enabled light; fog fades far things into the sky colour.
class Light : public Component {
 public:
  Color color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
  Color ambientSky{0.62f, 0.70f, 0.82f, 1.0f};
  Color ambientGround{0.42f, 0.38f, 0.33f, 1.0f};
  Color shadowColor{0.10f, 0.12f, 0.22f, 0.38f};  // rgb tint, a strength
  Color fogColor{0.72f, 0.84f, 0.93f, 1.0f};
  float fogStart = 60.0f;
  float fogEnd = 220.0f;

  // Towards where the light goes (the object's forward).
  Vector3 direction() const;

  void OnEnable() override;
  void OnDisable() override;
};
