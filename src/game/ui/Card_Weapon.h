#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;
class Image;
class ModelPreview;
class Obj_3D;
class Outline;
class Transform;

// A weapon shop card: a turning copy of one weapon's model in one of its
// skins, with a selection outline and a lock icon.
class Card_Weapon : public Component {
 public:
  int idCard = 0;     // the skin it shows
  int idWeapon = -1;  // the weapon whose model it holds (-1: none yet)
  Ref<Image> img_Icon;
  Ref<Outline> outline;
  Ref<ModelPreview> preview;
  Ref<GameObject> obj_Lock;

  // Where the model copy is spawned.
  Transform* tran_3D() const;
  Obj_3D* weapon() const;

  // A fresh copy of weapon `id`'s model, coloured as skin `skin`.
  void Spawn(int id, int skin);
  // Skin `skin`'s colours and texture on the model held.
  void Paint(int skin);
  void SetSelected(bool selected);
};
