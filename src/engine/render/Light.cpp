/*
 * Registers the light with the current RenderWorld while enabled and takes its direction from the
 * transform.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

Vector3 Light::direction() const { return transform().forward(); }

void Light::OnEnable() { RenderWorld::Current().Add(this); }
void Light::OnDisable() { RenderWorld::Current().Remove(this); }
