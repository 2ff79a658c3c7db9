#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

// Triangles in main memory: one vertex list, and one index list per sub-mesh
// (a MeshRenderer draws sub-mesh i with its material i). Low-poly art keeps
// flat faces by giving each face its own vertices. The renderer uploads the
// mesh on first use and again whenever `version` moves.
class Mesh {
 public:
  struct Vertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Vector2 uv{0.0f};
    uint32_t color = 0xffffffffu;  // RGBA8 (r in the low byte), multiplies the material colour
  };

  std::string name;
  std::vector<Vertex> vertices;
  std::vector<std::vector<uint32_t>> subMeshes;

  int subMeshCount() const { return static_cast<int>(subMeshes.size()); }
  // Box around the vertices, in the mesh's own space.
  Vector3 boundsMin() const { return boundsMin_; }
  Vector3 boundsMax() const { return boundsMax_; }
  void RecalculateBounds();
  void Apply() {
    RecalculateBounds();
    ++version_;
  }
  uint64_t version() const { return version_; }

  static uint32_t PackColor(const Color& c);

 private:
  Vector3 boundsMin_{0.0f};
  Vector3 boundsMax_{0.0f};
  uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;
