/*
 * Checks the slot against the shared materials before asking for own copies; missing colour
 * entries are filled with white.
 */
#include "game/characters/Obj_3D.h"

bool Obj_3D::SetColor(size_t slot, const Color& color) {
  MeshRenderer* r = mesh3D.get();
  if (!r || slot >= r->sharedMaterials.size()) return false;
  const MaterialPtr& m = r->materials()[slot];
  if (m) m->SetColor(color);
  if (listColor.size() <= slot) listColor.resize(slot + 1, Color(1.0f));
  listColor[slot] = color;
  return true;
}
