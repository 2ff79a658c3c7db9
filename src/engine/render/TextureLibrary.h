#pragma once

#include <functional>
#include <string>

#include "engine/core/EngineModule.h"
#include "engine/core/PaintedCache.h"
#include "engine/render/Texture.h"

// Textures by name ("tex_weapon_gold"), painted by the game's content the
// first time they are asked for.
class TextureLibrary : public EngineModule {
 public:
  using Painter = std::function<Texture()>;

  static TextureLibrary& Current();

  // Throws std::invalid_argument for an empty name or an empty painter.
  void Register(const std::string& name, Painter painter);
  bool Has(const std::string& name) const { return cache_.Has(name); }
  // Null for an empty name; null with one logged warning for an unknown one
  // (and with one logged error when the painter throws).
  TexturePtr Find(const std::string& name) { return cache_.Find(name); }

 private:
  PaintedCache<TexturePtr> cache_{"texture"};
};
