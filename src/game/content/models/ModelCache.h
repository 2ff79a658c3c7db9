#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/EngineModule.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

// The meshes and materials of the model templates, made once per engine and
// shared by every copy, so spawning a figure or a weapon costs objects, not
// triangles.
class ModelCache : public EngineModule {
 public:
  static ModelCache& Current();

  MeshPtr GetMesh(const std::string& key, const std::function<MeshPtr()>& make);
  MaterialPtr GetMaterial(const std::string& key, const std::function<MaterialPtr()>& make);

  size_t meshCount() const { return meshes_.size(); }

 private:
  std::map<std::string, MeshPtr, std::less<>> meshes_;
  std::map<std::string, MaterialPtr, std::less<>> materials_;
};
