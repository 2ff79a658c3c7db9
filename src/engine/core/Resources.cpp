/*
 * Keeps template builders by path in the current engine's instance, and runs one inside a build
 * scope to make an object tree.
 */
#include "engine/core/Resources.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectWorld.h"
#include "engine/core/Ref.h"

void Resources::Register(const std::string& path, TemplateBuilder builder) {
  Engine::Current().resources().Add(path, std::move(builder));
}

bool Resources::Exists(const std::string& path) { return Engine::Current().resources().Has(path); }

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
  return Engine::Current().resources().Build(path, parent);
}

GameObject* Resources::Build(const std::string& path, Transform* parent) {
  auto it = templates_.find(path);
  if (it == templates_.end()) {
    Log::Error("Resources: no template at '" + path + "'");
    return nullptr;
  }
  // Stays null when the builder throws, so a failed build returns null too.
  Ref<GameObject> root;
  world_.BeginBuild();
  try {
    root = &it->second(parent);
  } catch (const std::exception& e) {
    Log::Error("Resources: building '" + path + "' failed: " + e.what());
  }
  // Reached after a caught exception as well; otherwise the build depth stays raised and later
  // Awakes keep waiting.
  world_.EndBuild();
  // Its own Awake may have destroyed it.
  return root.get();
}
