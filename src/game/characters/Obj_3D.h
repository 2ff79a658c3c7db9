#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

// A colourable model: its renderer and the colour of each of its materials
// (the colours the template was authored with until someone recolours it).
class Obj_3D : public Component {
 public:
  Ref<MeshRenderer> mesh3D;
  std::vector<Color> listColor;

  // Recolours material `slot` of this copy only (the renderer takes its own
  // materials) and remembers the colour; false when there is no such slot.
  bool SetColor(size_t slot, const Color& color);
};
