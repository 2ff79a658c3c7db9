#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlStreamBuffer.h"
#include "engine/render/gl/GlViewUniforms.h"

class GlRenderState;
class GlTextureCache;
class Material;
struct RenderView;
struct SceneLight;

// The lit meshes of one view. Collect() gathers the renderers the camera
// sees (layer mask, frustum), one item per sub-mesh, and sorts them: opaque
// ones by queue, then render state, texture and mesh, so equal neighbours
// become one instanced draw; transparent ones (queue 2500 and up, or
// blending) by queue and then back to front, merging only neighbours that
// are equal, so the order stays right. Every container is kept between
// frames: a steady scene allocates nothing.
class MeshPass {
 public:
  MeshPass();
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  bool valid() const { return program_.valid(); }

  void Collect(const RenderView& view, GlMeshCache& meshes, GlTextureCache& textures);
  void DrawOpaque(const RenderView& view, const SceneLight& light, GlRenderState& state, Renderer::FrameStats& stats);
  void DrawTransparent(const RenderView& view, const SceneLight& light, GlRenderState& state,
                       Renderer::FrameStats& stats);

 private:
  // What a material turns into for one frame (looked up once per material).
  struct MaterialInfo {
    const Material* material = nullptr;
    uint32_t stateBits = 0;
    unsigned texture = 0;
    Color color{1.0f};
    float gloss = 0.0f;
    int queue = 2000;
    bool transparent = false;
    bool blend = false;
    unsigned src = 1, dst = 0;  // GL enums
    bool zWrite = true;
    bool premultiply = false;
    float cutoff = -1.0f;  // below it fragments are dropped; -1 without alpha test
  };
  struct Instance {
    float model[16];
    float color[4];
    float gloss;
  };
  struct Item {
    uint64_t k0, k1, k2;  // sort keys, compared in turn
    const GlMeshCache::Entry* mesh;
    uint32_t instance;
    uint32_t stateBits;
    uint32_t info;
    uint16_t sub;
    bool mirrored;
  };

  uint32_t InfoFor(const Material& material, GlTextureCache& textures);
  void Describe(const Material& material, GlTextureCache& textures, MaterialInfo& out);
  void Draw(std::vector<Item>& items, const RenderView& view, const SceneLight& light, GlRenderState& state,
            Renderer::FrameStats& stats);

  GlProgram program_;
  GlViewUniforms viewUniforms_;
  int uToLight_ = -1, uLightColor_ = -1, uSky_ = -1, uGround_ = -1;
  int uCutoff_ = -1, uPremultiply_ = -1;
  int uMainTex_ = -1;
  GlStreamBuffer instanceBuffer_;

  std::vector<MaterialInfo> infos_;
  // Open-addressing table from material address to its index in infos_,
  // emptied each frame by moving the generation on.
  struct Slot {
    const Material* material = nullptr;
    uint32_t generation = 0;
    uint32_t info = 0;
  };
  std::vector<Slot> slots_;
  uint32_t generation_ = 0;

  std::vector<Instance> instances_;
  std::vector<Instance> upload_;
  std::vector<Item> opaque_;
  std::vector<Item> transparent_;
  bool warnedBlend_ = false;
};
