/*
 * Looks the module up in the current engine on each call.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/Engine.h"

RenderWorld& RenderWorld::Current() { return Engine::Current().Module<RenderWorld>(); }
