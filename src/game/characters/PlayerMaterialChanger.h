#pragma once

#include "engine/core/Component.h"

// The home screen's colour arrows for the user's character. The arrows do
// nothing while the equipped skin forces a colour of its own.
class PlayerMaterialChanger : public Component {
 public:
  int currentIndex = 0;  // the colour index being shown; the caller sets it from the save

  void leftButton();
  void rightButton();
  // Wraps currentIndex over the body colours, puts it on the user's
  // character and saves it at once.
  void ChangeMat();

 private:
  bool SkinAllowsColour() const;
};
