#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

class Collider;
class MeshRenderer;

// A renderer of a building with its two looks.
struct RendererTransparent {
  Ref<MeshRenderer> renderer;
  MaterialPtr material_Default;
  MaterialPtr material_Transparent;
};

// On a building's inside volume: the building turns see-through while the
// user stands inside it.
class TransparentBuilding : public Component {
 public:
  std::vector<RendererTransparent> listRenderer;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};
