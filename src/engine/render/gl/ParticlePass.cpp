/*
 * Gathers the visible particles of the drawn systems into one array and draws them as a single
 * batch of camera-facing quads, with fog mixed in per vertex. The constructor builds the program
 * and the quads; Draw() refills the array on each call.
 */
#include "engine/render/gl/ParticlePass.h"

#include <GLES3/gl3.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlRenderState.h"
#include "engine/render/gl/RenderView.h"
#include "engine/render/gl/SceneLight.h"

namespace {

// The corner is scaled by half the size, so a corner coordinate of 1 lies half a size from the
// centre. uFogColor and FogAmount() come from the GLSL put in front.
const char* ParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPosition;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vLocal;
out vec4 vColor;
void main() {
  vec3 world = aPosition.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (0.5 * aPosition.w);
  vLocal = aCorner;
  vColor = vec4(mix(aColor.rgb, uFogColor, FogAmount(world)), aColor.a);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Opacity holds out to 0.55 of the radius, then falls smoothly to 0 at 1, which rounds the quad
// off.
const char* ParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in vec4 vColor;
out vec4 outColor;
void main() {
  float r = length(vLocal);
  float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
  if (a <= 0.002) discard;
  outColor = vec4(vColor.rgb, a);
}
)";

}  // namespace

ParticlePass::ParticlePass() {
  const std::string vertex = std::string("#version 300 es\n") + GlViewUniforms::Fog() + ParticleVertex;
  if (!program_.Build("particles", vertex.c_str(), ParticleFragment)) return;
  viewUniforms_.Find(program_);
  uRight_ = program_.Uniform("uRight");
  uUp_ = program_.Uniform("uUp");
  quads_ = std::make_unique<GlInstancedQuads>(2, sizeof(Instance));
}

ParticlePass::~ParticlePass() = default;

void ParticlePass::Draw(const RenderView& view, const SceneLight& light, GlRenderState& state,
                        Renderer::FrameStats& stats) {
  if (!program_.valid() || !quads_) return;
  instances_.clear();
  for (ParticleSystem* system : RenderWorld::Current().particleSystems()) {
    if (system->particleCount() == 0 || !view.DrawsLayer(system->gameObject().layer())) continue;
    const Matrix4x4& m = system->transform().localToWorldMatrix();
    for (const ParticleSystem::Particle& p : system->particles()) {
      // World-space positions are used as they are, others go through the system's matrix; the
      // size is not scaled by it.
      const Vector3 at = system->worldSpace ? p.position : Vector3(m * Vector4(p.position, 1.0f));
      // The dot's radius is half of p.size, so testing with the whole size leaves a margin.
      if (p.size <= 0.0f || p.color.a <= 0.0f || !view.SeesSphere(at, p.size)) continue;
      instances_.push_back({{at.x, at.y, at.z, p.size}, {p.color.r, p.color.g, p.color.b, p.color.a}});
    }
  }
  if (instances_.empty()) return;
  program_.Use();
  viewUniforms_.Set(view, light);
  glUniform3fv(uRight_, 1, &view.right[0]);
  glUniform3fv(uUp_, 1, &view.up[0]);
  state.SetBlend(true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Tested against depth but not written: solid things hide particles, while overlapping particles
  // don't cut each other out.
  state.SetDepth(true, false);
  state.SetCull(false);
  quads_->Draw(instances_.data(), instances_.size(), stats);
}
