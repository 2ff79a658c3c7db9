#include "engine/ui/SpriteAtlas.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

SpriteAtlas& SpriteAtlas::Current() { return Engine::Current().Module<SpriteAtlas>(); }

void SpriteAtlas::Register(const std::string& name, Painter painter) {
  if (name.empty()) throw std::invalid_argument("a sprite needs a name to be registered");
  if (!painter) throw std::invalid_argument("sprite " + name + " was registered with no painter");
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
    try {
      image = it->second();
    } catch (const std::exception& e) {
      // Found while drawing: the picture goes blank rather than the frame down.
      Log::Error("sprite " + name + " could not be painted: " + e.what());
      image = SpriteImage{};
    }
    if (image.texture && image.texture->name.empty()) image.texture->name = name;
  }
  return made_.emplace(name, std::move(image)).first->second;
}
