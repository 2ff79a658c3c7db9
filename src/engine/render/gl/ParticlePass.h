#pragma once

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/gl/GlInstancedQuads.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlViewUniforms.h"

class GlRenderState;
struct RenderView;
struct SceneLight;

// Every live particle of the view as a camera-facing soft round dot, all in
// one instanced draw, blended over what is drawn and never writing depth,
// fading into the fog like the meshes around it.
class ParticlePass {
 public:
  ParticlePass();
  ~ParticlePass();
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;

  bool valid() const { return program_.valid(); }
  void Draw(const RenderView& view, const SceneLight& light, GlRenderState& state, Renderer::FrameStats& stats);

 private:
  struct Instance {
    float position[4];  // x, y, z, size
    float color[4];
  };

  GlProgram program_;
  GlViewUniforms viewUniforms_;
  int uRight_ = -1, uUp_ = -1;
  std::unique_ptr<GlInstancedQuads> quads_;
  std::vector<Instance> instances_;
};
