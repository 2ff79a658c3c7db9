/*
 * Looks up meshes and materials by key in the current engine's module, and calls the maker only
 * when the key is new.
 */
#include "game/content/models/ModelCache.h"

#include "engine/core/Engine.h"

ModelCache& ModelCache::Current() { return Engine::Current().Module<ModelCache>(); }

// The key alone decides: a later call with a known key ignores its `make`. A null result is stored
// too and not retried.
MeshPtr ModelCache::GetMesh(const std::string& key, const std::function<MeshPtr()>& make) {
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  MeshPtr mesh = make();
  meshes_[key] = mesh;
  return mesh;
}

MaterialPtr ModelCache::GetMaterial(const std::string& key, const std::function<MaterialPtr()>& make) {
  auto it = materials_.find(key);
  if (it != materials_.end()) return it->second;
  MaterialPtr material = make();
  materials_[key] = material;
  return material;
}
