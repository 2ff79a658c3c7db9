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

// The soft dark patches under things, in one instanced draw: flat quads on
// the ground, tested against the depth the opaque pass left but never
// writing it, pulled towards the camera by a polygon offset so they win
// over the ground they lie on, blended with the light's shadow colour and
// fading into the fog with the ground.
class BlobShadowPass {
 public:
  BlobShadowPass();
  ~BlobShadowPass();
  BlobShadowPass(const BlobShadowPass&) = delete;
  BlobShadowPass& operator=(const BlobShadowPass&) = delete;

  bool valid() const { return program_.valid(); }
  void Draw(const RenderView& view, const SceneLight& light, GlRenderState& state, Renderer::FrameStats& stats);

 private:
  struct Instance {
    float centre[4];  // x, y, z, alpha
    float axes[4];    // half-extent vectors on the ground: (ax, az), (bx, bz)
    float shape[4];   // round (0/1), softness, 0, 0
  };

  GlProgram program_;
  GlViewUniforms viewUniforms_;
  int uTint_ = -1;
  std::unique_ptr<GlInstancedQuads> quads_;
  std::vector<Instance> instances_;
};
