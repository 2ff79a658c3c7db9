#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

class MeshRenderer;

// On the camera rig: fades the see-through building (layer 13) that stands
// between the camera and the user, and brings the last one back when the
// view is clear again. Only while something is shown: headless it rests.
//
// The physics only knows footprints on the ground, so the ray stops where
// it reaches the ground (at the user in the match view; a building beyond
// the user hides nothing), and a building counts only where the ray passes
// below its collider's top.
class ClearViewer : public Component {
 public:
  static constexpr int kSeeThroughLayer = 13;
  static constexpr float kFadedAlpha = 0.4f;

  MaterialPtr OldMat;
  MaterialPtr CurrentMat;

  void FixedUpdate() override;

  // The renderer of the nearest see-through building hiding what the rig
  // looks at, or null.
  MeshRenderer* FindHiding() const;
};
