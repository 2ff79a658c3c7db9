/*
 * Adapts painters that return a texture by value to a cache of shared ones, filling in the
 * registered name where the painter set none.
 */
#include "engine/render/TextureLibrary.h"

#include "engine/core/Engine.h"

TextureLibrary& TextureLibrary::Current() { return Engine::Current().Module<TextureLibrary>(); }

void TextureLibrary::Register(const std::string& name, Painter painter) {
  PaintedCache<TexturePtr>::Painter shared;
  // Wrapping an empty painter would hide its emptiness from the cache.
  if (painter) {
    shared = [name, painter = std::move(painter)] {
      auto texture = std::make_shared<Texture>(painter());
      if (texture->name.empty()) texture->name = name;
      return texture;
    };
  }
  cache_.Register(name, std::move(shared));
}
