/*
 * Keeps a shadow registered with the current RenderWorld while it is enabled.
 */
#include "engine/render/BlobShadow.h"

#include "engine/render/RenderWorld.h"

void BlobShadow::OnEnable() { RenderWorld::Current().Add(this); }
void BlobShadow::OnDisable() { RenderWorld::Current().Remove(this); }
