/*
 * Asks the engine's Renderer for the pixels; without one the texture stays empty.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

Texture RenderTexture::ReadPixels() const {
  Texture out;
  if (Renderer* r = Engine::Current().FindModule<Renderer>()) r->ReadPixels(*this, out);
  return out;
}
