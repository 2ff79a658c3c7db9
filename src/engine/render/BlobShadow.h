#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

// A soft dark patch on the ground under the object: round for characters,
// trees and props, a soft-edged box for buildings. Its size is in the object's
// own units on x and z (so it grows with the object's scale); it lies at
// `groundHeight` and is pushed away from the sun by `height` (how tall the
// thing casting it is) so tall things throw longer shadows.
class BlobShadow : public Component {
 public:
  bool round = true;
  Vector2 size{1.0f, 1.0f};
  float height = 0.0f;
  float opacity = 1.0f;    // times the light's shadow strength
  float softness = 0.35f;  // share of the size that fades out
  float groundHeight = 0.02f;

  void OnEnable() override;
  void OnDisable() override;
};
