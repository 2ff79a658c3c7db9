#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

class GameObject;
class Image;
class Outline;

// A colour swatch of the weapon shop: a material slot of the weapon on view
// or a colour of the custom palette.
class Card_Color : public Component {
 public:
  int idCard = 0;
  Ref<Image> img_Color;
  Ref<Outline> outline;
  Ref<GameObject> obj_Arrow;

  void SetColor(const Color& color);
  // White outline and the arrow when marked, a faint dark outline otherwise.
  void SetMarked(bool marked);
};
