#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"

// GPU copies of Meshes: one vertex buffer, one index buffer (all sub-meshes
// back to back) and a vertex array per mesh, uploaded on first use and again
// when the mesh's version() moves. Meshes are watched through weak_ptrs;
// Collect() frees the copies of meshes that are gone.
//
// Vertex attribute locations: 0 position, 1 normal, 2 uv, 3 colour (RGBA8,
// normalised). Locations FirstInstanceLocation.. are switched on as
// per-instance arrays; the pass that draws points them into its instance buffer.
class GlMeshCache {
 public:
  static constexpr int FirstInstanceLocation = 4;
  static constexpr int InstanceLocationCount = 6;

  struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
  };
  struct Entry {
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ibo = 0;
    uint32_t id = 0;  // small and stable while the mesh lives: sort keys use it
    uint64_t version = 0;
    std::vector<SubMesh> subMeshes;
    std::weak_ptr<const Mesh> owner;
  };

  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // Null for a null mesh or one without vertices.
  const Entry* Get(const MeshPtr& mesh);
  void Collect();
  void Clear();
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  void Upload(Entry& entry, const Mesh& mesh);
  static void Delete(const Entry& entry);

  std::unordered_map<const Mesh*, Entry> entries_;
  std::vector<uint32_t> indices_;  // reused while uploading
  uint32_t nextId_ = 1;
};
