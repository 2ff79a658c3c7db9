#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

// Draws a mesh with one material per sub-mesh. Materials are shared until
// code asks for material() or materials(): then this renderer gets its own
// copies (once), so recolouring one character or fading one building never
// touches the others that share the art.
class MeshRenderer : public Component {
 public:
  MeshPtr mesh;
  std::vector<MaterialPtr> sharedMaterials;
  bool castShadows = true;  // a blob under the object when it carries a BlobShadow

  MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }
  void SetSharedMaterial(MaterialPtr m);
  // This renderer's own first material (made on first call; null without materials).
  Material* material();
  // This renderer's own materials (made on first call).
  const std::vector<MaterialPtr>& materials();
  void SetMaterials(std::vector<MaterialPtr> list);
  bool hasOwnMaterials() const { return ownMaterials_; }

  // World-space box around the mesh.
  void GetWorldBounds(Vector3& min, Vector3& max) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void MakeOwn();
  bool ownMaterials_ = false;
};
