/*
 * Keeps an image's stored fill amount a number from 0 to 1.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void Image::SetFillAmount(float amount) {
  // std::clamp would let NaN through, its comparisons being false.
  if (std::isnan(amount)) {
    Log::Warning("Image '" + gameObject().name + "': fill amount is not a number; kept " + std::to_string(fillAmount_));
    return;
  }
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}
