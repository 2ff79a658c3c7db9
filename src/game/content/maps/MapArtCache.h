#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

class MeshBuilder;

// The meshes and materials of one map scene, shared by key, so every lamp of
// a map draws the same mesh with the same material and the renderer can draw
// them together. Colours live in the vertices; the materials stay white.
//
// The meshes can outlive the scene on a shelf kept for its map: the same map
// makes the same meshes, so loading it again (the home arena after every
// match) builds none. Materials are made afresh for every scene.
class MapArtCache {
 public:
  using Shelf = std::map<std::string, MeshPtr>;

  // Null: a shelf of its own, gone with the cache.
  explicit MapArtCache(std::shared_ptr<Shelf> shelf = nullptr);

  // The mesh under `key`, built by `make` the first time.
  MeshPtr Get(const std::string& key, const std::function<void(MeshBuilder&)>& make);
  int meshCount() const { return static_cast<int>(meshes_->size()); }

  // Matte for almost everything; glossy for water and glass.
  const MaterialPtr& matte() const { return matte_; }
  const MaterialPtr& glossy() const { return glossy_; }

 private:
  std::shared_ptr<Shelf> meshes_;
  MaterialPtr matte_;
  MaterialPtr glossy_;
};
