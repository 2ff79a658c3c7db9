#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

// On the camera rig: fades the see-through building (layer 13) that stands
// between the camera and the user, and brings the last one back when the
// view is clear again.
class ClearViewer : public Component {
 public:
  static constexpr int kSeeThroughLayer = 13;

  MaterialPtr OldMat;
  MaterialPtr CurrentMat;

  void FixedUpdate() override;
};
