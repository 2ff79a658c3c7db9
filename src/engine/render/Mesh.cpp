/*
 * Computes a mesh's bounding box from its vertices and packs colours into 32-bit vertex values.
 */
#include "engine/render/Mesh.h"

#include "engine/render/Texture.h"

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    boundsMin_ = boundsMax_ = Vector3(0.0f);
    return;
  }
  // Starting from a real vertex keeps the origin out of the box.
  boundsMin_ = boundsMax_ = vertices.front().position;
  for (const Vertex& v : vertices) {
    boundsMin_ = glm::min(boundsMin_, v.position);
    boundsMax_ = glm::max(boundsMax_, v.position);
  }
}

uint32_t Mesh::PackColor(const Color& c) {
  auto b = [](float v) { return static_cast<uint32_t>(Texture::ToByte(v)); };
  return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}
