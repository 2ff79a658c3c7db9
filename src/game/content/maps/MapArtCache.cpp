/*
 * Looks a mesh up by key on the shelf and runs `make` just on a miss, so a key must spell out
 * whatever changes the mesh, or the earlier one comes back.
 */
#include "game/content/maps/MapArtCache.h"

#include "engine/render/MeshBuilder.h"

MapArtCache::MapArtCache(std::shared_ptr<Shelf> shelf)
    : meshes_(shelf ? std::move(shelf) : std::make_shared<Shelf>()),
      matte_(std::make_shared<Material>("MapArt", Color(1.0f))),
      glossy_(std::make_shared<Material>("MapArtGlossy", Color(1.0f))) {
  matte_->SetGlossiness(0.08f);
  glossy_->SetGlossiness(0.7f);
}

MeshPtr MapArtCache::Get(const std::string& key, const std::function<void(MeshBuilder&)>& make) {
  auto it = meshes_->find(key);
  if (it != meshes_->end()) return it->second;
  MeshBuilder builder;
  make(builder);
  MeshPtr mesh = builder.Build(key);
  meshes_->emplace(key, mesh);
  return mesh;
}
