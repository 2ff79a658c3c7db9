/*
 * Registers sprite painters in the engine's shared atlas, wrapping each so that a texture painted
 * without a name takes the sprite's.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/core/Engine.h"

SpriteAtlas& SpriteAtlas::Current() { return Engine::Current().Module<SpriteAtlas>(); }

void SpriteAtlas::Register(const std::string& name, Painter painter) {
  Painter named;
  // An empty painter is passed on unwrapped, since a wrapper would hide its emptiness from the
  // cache.
  if (painter) {
    named = [name, painter = std::move(painter)] {
      SpriteImage image = painter();
      if (image.texture && image.texture->name.empty()) image.texture->name = name;
      return image;
    };
  }
  cache_.Register(name, std::move(named));
}
