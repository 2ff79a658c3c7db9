#include "engine/ui/SpriteAtlas.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

SpriteAtlas& SpriteAtlas::Current() { return Engine::Current().Module<SpriteAtlas>(); }

void SpriteAtlas::Register(const std::string& name, Painter painter) {
  painters_[name] = std::move(painter);
  made_.erase(name);
}

const SpriteImage& SpriteAtlas::Find(const std::string& name) {
  if (name.empty()) return none_;
  auto made = made_.find(name);
  if (made != made_.end()) return made->second;
  auto it = painters_.find(name);
  SpriteImage image;
  if (it == painters_.end()) {
    Log::Warning("no sprite named " + name);
  } else {
    image = it->second();
    if (image.texture && image.texture->name.empty()) image.texture->name = name;
  }
  return made_.emplace(name, std::move(image)).first->second;
}
