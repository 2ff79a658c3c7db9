#include "engine/render/TextureLibrary.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

TextureLibrary& TextureLibrary::Current() { return Engine::Current().Module<TextureLibrary>(); }

void TextureLibrary::Register(const std::string& name, Painter painter) {
  painters_[name] = std::move(painter);
  made_.erase(name);
}

TexturePtr TextureLibrary::Find(const std::string& name) {
  if (name.empty()) return nullptr;
  auto made = made_.find(name);
  if (made != made_.end()) return made->second;
  auto it = painters_.find(name);
  TexturePtr texture;
  if (it == painters_.end()) {
    Log::Warning("no texture named " + name);
  } else {
    texture = std::make_shared<Texture>(it->second());
    if (texture->name.empty()) texture->name = name;
  }
  made_[name] = texture;
  return texture;
}
