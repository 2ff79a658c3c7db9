#include "game/services/IronsourceServices.h"

#include "engine/core/GameObject.h"

void IronsourceServices::Awake() {
  if (me != nullptr && me != this) {
    Destroy(&gameObject());
    return;
  }
  me = this;
}

void IronsourceServices::OnDestroy() {
  if (me == this) me = nullptr;
}

// The ad network comes with the advertising code; until then nothing is drawn
// and the flag only records that the banner was asked for.
void IronsourceServices::OnCallShowBannerPlaceName(const std::string& placeName) {
  (void)placeName;
  isBannerShowing = true;
}

void IronsourceServices::OnCallHidenBanner() { isBannerShowing = false; }
