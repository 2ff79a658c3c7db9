/*
 * Manages a renderer's materials and its world box, and enters it in RenderWorld's list while it
 * is enabled. The ownMaterials_ flag decides whether MakeOwn still has to copy.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

void MeshRenderer::SetSharedMaterial(MaterialPtr m) {
  if (sharedMaterials.empty()) {
    sharedMaterials.push_back(std::move(m));
  } else {
    sharedMaterials.front() = std::move(m);
  }
  // The new material may be shared, so the next material() call copies the whole list again.
  ownMaterials_ = false;
}

void MeshRenderer::MakeOwn() {
  if (ownMaterials_) return;
  for (MaterialPtr& m : sharedMaterials) {
    // Null entries stay null, which keeps the indices lined up with the sub-meshes.
    if (m) m = std::make_shared<Material>(*m);
  }
  ownMaterials_ = true;
}

Material* MeshRenderer::material() {
  MakeOwn();
  return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get();
}

const std::vector<MaterialPtr>& MeshRenderer::materials() {
  MakeOwn();
  return sharedMaterials;
}

void MeshRenderer::SetMaterials(std::vector<MaterialPtr> list) {
  sharedMaterials = std::move(list);
  // The list passed in counts as this renderer's own, so later material() calls edit it without
  // copying.
  ownMaterials_ = true;
}

void MeshRenderer::GetWorldBounds(Vector3& min, Vector3& max) const {
  const Matrix4x4& m = transform().localToWorldMatrix();
  if (!mesh) {
    min = max = Vector3(m[3]);
    return;
  }
  const Vector3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
  // Bits 0, 1 and 2 of i pick x, y and z, so 5 means hi.x, lo.y, hi.z. All eight corners are
  // needed because rotation can make any of them extreme.
  for (int i = 0; i < 8; ++i) {
    Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    Vector3 w = Vector3(m * Vector4(corner, 1.0f));
    if (i == 0) {
      min = max = w;
    } else {
      min = glm::min(min, w);
      max = glm::max(max, w);
    }
  }
}

void MeshRenderer::OnEnable() { RenderWorld::Current().Add(this); }
void MeshRenderer::OnDisable() { RenderWorld::Current().Remove(this); }
