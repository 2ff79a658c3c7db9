/*
 * Prepares a normal and a faded material for each renderer of a building and swaps between them as
 * the player's collider enters and leaves the volume. Collect must run first, because Swap walks
 * only the list it fills.
 */
#include "game/characters/TransparentBuilding.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/ClearViewer.h"

void TransparentBuilding::Collect(GameObject& building) {
  // Whatever material is set now becomes the look Swap(false) restores, so collect while the
  // building is opaque. Entries are appended to those already listed.
  for (MeshRenderer* r : building.GetComponentsInChildren<MeshRenderer>(true)) {
    MaterialPtr look = r->sharedMaterial();
    if (!look) continue;
    auto faded = std::make_shared<Material>(*look);
    faded->name = look->name + " (see-through)";
    Color c = look->color();
    c.a = ClearViewer::kFadedAlpha;
    faded->SetColor(c);
    faded->SetFadeMode();
    listRenderer.push_back({r, look, faded});
  }
}

void TransparentBuilding::Swap(bool transparent) {
  for (const RendererTransparent& entry : listRenderer) {
    if (!entry.renderer) continue;
    // As a shared material: whoever fades the renderer next works on a copy
    // and never changes these two looks.
    entry.renderer->SetSharedMaterial(transparent ? entry.material_Transparent : entry.material_Default);
  }
}

void TransparentBuilding::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag("Player")) Swap(true);
}

void TransparentBuilding::OnTriggerExit(Collider& other) {
  if (other.gameObject().CompareTag("Player")) Swap(false);
}
