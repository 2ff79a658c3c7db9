/*
 * Blends the local scale linearly: from 1 to 3, f = 0.25 sets 1.5.
 */
#include "engine/core/TweenScale.h"

#include "engine/core/Transform.h"

void TweenScale::OnUpdate(float f, bool) { transform().SetLocalScale(from + (to - from) * f); }
