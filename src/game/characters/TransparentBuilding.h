#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

class Collider;
class GameObject;
class MeshRenderer;

// A renderer of a building with its two looks.
struct RendererTransparent {
  Ref<MeshRenderer> renderer;
  MaterialPtr material_Default;
  MaterialPtr material_Transparent;
};

// On a building's inside volume: the building turns see-through while the
// user stands inside it. Each volume swaps only its own building, so
// leaving one restores it even while the user is still in another.
class TransparentBuilding : public Component {
 public:
  std::vector<RendererTransparent> listRenderer;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // Lists every renderer of `building` with its present material as the
  // default and a faded copy of it as the transparent look; the copy is this
  // building's own, so fading one building never touches another.
  void Collect(GameObject& building);

 private:
  void Swap(bool transparent);
};
