#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

// A colourable model: its renderer and the base colour of each of its
// materials (the colours the template was authored with until someone
// recolours it).
class Obj_3D : public Component {
 public:
  Ref<MeshRenderer> mesh3D;
  std::vector<Color> listColor;
};
