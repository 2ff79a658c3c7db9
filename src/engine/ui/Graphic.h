#pragma once

#include "engine/core/AlphaTarget.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class RectTransform;

// Something the UI draws inside its rect (an image, a label). A raycast
// target takes pointer hits over its rect, whatever its alpha, so an
// invisible image still blocks what lies under it.
class Graphic : public Component, public AlphaTarget {
 public:
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;

  float GetAlpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }
  // Null when the object was made with a plain Transform.
  RectTransform* rectTransform() const;
  // Takes hits now: enabled on an active object and a raycast target.
  bool IsRaycastable() const;

 protected:
  explicit Graphic(bool isRaycastTarget) : raycastTarget(isRaycastTarget) {}
};
