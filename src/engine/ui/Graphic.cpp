/*
 * Finds a graphic's rect through its transform and decides whether it takes hits.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

bool Graphic::IsRaycastable() const { return raycastTarget && isActiveAndEnabled(); }
