#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

enum class FillMethod { Horizontal, Vertical, Radial };

// A sprite (or a flat colour) stretched over the rect. fillAmount shows part
// of it, for bars and cool-down dials: Horizontal fills from the left
// (fillOrigin 1: from the right), Vertical from the bottom (1: from the
// top), Radial sweeps round the centre starting at the top (fillOrigin
// 0..3: top, right, bottom, left), clockwise unless told otherwise.
// Hits use the whole rect, whatever the fill.
class Image : public Graphic {
 public:
  Image() : Graphic(true) {}

  Sprite sprite;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Draw the sprite at its own aspect, centred and as large as fits the rect.
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; a value that is not a number is refused with a warning.
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;
};
