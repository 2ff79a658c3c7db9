#include "game/characters/TouchRotateSingle.h"

void TouchRotateSingle::FixedUpdate() {}
