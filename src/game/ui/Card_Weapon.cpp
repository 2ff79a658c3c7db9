/*
 * Forwards a shop card's calls to its ModelPreview: Spawn clears the old copy before showing the
 * new one and records its id, while Paint shows the weapon already held in another skin and does
 * nothing without one.
 */
#include "game/ui/Card_Weapon.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ModelView.h"
#include "engine/ui/Outline.h"
#include "game/ui/ModelPreview.h"

Transform* Card_Weapon::tran_3D() const { return preview && preview->view() ? preview->view()->stage() : nullptr; }

Obj_3D* Card_Weapon::weapon() const { return preview ? preview->weapon() : nullptr; }

void Card_Weapon::Spawn(int id, int skin) {
  if (!preview) return;
  preview->Clear();
  preview->ShowWeapon(id, skin);
  idWeapon = id;
}

void Card_Weapon::Paint(int skin) {
  if (preview && preview->idWeapon() >= 0) preview->ShowWeapon(preview->idWeapon(), skin);
}

void Card_Weapon::SetSelected(bool selected) {
  if (outline) outline->SetEnabled(selected);
}
