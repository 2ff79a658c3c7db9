#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

class MeshBuilder;

// The meshes and materials of one map scene, shared by key, so every lamp of
// a map draws the same mesh with the same material and the renderer can draw
// them together. Colours live in the vertices; the materials stay white.
class MapArtCache {
 public:
  MapArtCache();

  // The mesh under `key`, built by `make` the first time.
  MeshPtr Get(const std::string& key, const std::function<void(MeshBuilder&)>& make);
  int meshCount() const { return static_cast<int>(meshes_.size()); }

  // Matte for almost everything; glossy for water and glass.
  const MaterialPtr& matte() const { return matte_; }
  const MaterialPtr& glossy() const { return glossy_; }

 private:
  std::map<std::string, MeshPtr> meshes_;
  MaterialPtr matte_;
  MaterialPtr glossy_;
};
