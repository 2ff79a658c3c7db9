#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/EngineModule.h"
#include "engine/render/Texture.h"

// Textures by name ("tex_weapon_gold"), painted by the game's content. A
// texture is painted the first time it is asked for, so headless runs that
// never draw never pay for the pixels.
class TextureLibrary : public EngineModule {
 public:
  using Painter = std::function<Texture()>;

  static TextureLibrary& Current();

  void Register(const std::string& name, Painter painter);
  bool Has(const std::string& name) const { return painters_.count(name) > 0; }
  // Null for an empty name; null with one logged warning for an unknown one.
  TexturePtr Find(const std::string& name);

 private:
  std::map<std::string, Painter> painters_;
  std::map<std::string, TexturePtr> made_;
};
