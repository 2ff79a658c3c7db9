/*
 * Draws soft, flat patches on the ground as shadows, gathered on the CPU and sent in one instanced
 * draw. The constructor builds the shader and the quads; if the shader fails, Draw does nothing.
 * Draw filters the shadows by layer, strength, caster and view, shapes each patch from the
 * object's axes and the light's direction, and sets GL state only when some patch is left.
 */
#include "engine/render/gl/BlobShadowPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlRenderState.h"
#include "engine/render/gl/RenderView.h"
#include "engine/render/gl/SceneLight.h"

namespace {

// Has no version line of its own: the constructor puts that and the fog code in front, and GLSL
// needs the version first and the fog names declared before use.
const char* ShadowVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentre;
layout(location = 2) in vec4 aAxes;
layout(location = 3) in vec4 aShape;
uniform mat4 uViewProjection;
uniform vec3 uTint;
out vec2 vLocal;
out float vAlpha;
out vec2 vShape;
out vec3 vColor;
void main() {
  vec2 ground = aCentre.xz + aAxes.xy * aCorner.x + aAxes.zw * aCorner.y;
  vec3 world = vec3(ground.x, aCentre.y, ground.y);
  vLocal = aCorner;
  vAlpha = aCentre.w;
  vShape = aShape.xy;
  // The ground under the patch fades into the fog, so the patch does too.
  vColor = mix(uTint, uFogColor, FogAmount(world));
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Softness is the share of the patch that fades: 0.4 is solid out to 0.6 and gone at 1. Its lower
// limit keeps the two smoothstep edges apart, as equal ones are undefined.
const char* ShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in float vAlpha;
in vec2 vShape;
in vec3 vColor;
out vec4 outColor;
void main() {
  float soft = clamp(vShape.y, 0.01, 1.0);
  float cover;
  if (vShape.x > 0.5) {
    cover = 1.0 - smoothstep(1.0 - soft, 1.0, length(vLocal));
  } else {
    vec2 edge = 1.0 - smoothstep(vec2(1.0 - soft), vec2(1.0), abs(vLocal));
    cover = edge.x * edge.y;
  }
  float a = vAlpha * cover;
  if (a <= 0.002) discard;
  outColor = vec4(vColor, a);
}
)";

// How far a shadow of something `height` tall reaches along the ground: low
// suns throw long shadows, but never more than twice the height.
float Reach(const Vector3& direction) {
  // The ratio makes the length of the direction irrelevant: (0.6, -0.8, 0) gives 0.75. The floor
  // under the divisor covers a level sun, which then meets the limit of 2.
  const float across = std::sqrt(direction.x * direction.x + direction.z * direction.z);
  return std::min(across / std::max(std::abs(direction.y), 1e-3f), 2.0f);
}

}  // namespace

BlobShadowPass::BlobShadowPass() {
  const std::string vertex = std::string("#version 300 es\n") + GlViewUniforms::Fog() + ShadowVertex;
  if (!program_.Build("blob shadow", vertex.c_str(), ShadowFragment)) return;
  viewUniforms_.Find(program_);
  uTint_ = program_.Uniform("uTint");
  // Three vec4 attributes per instance, so Instance must keep the order centre, axes, shape that
  // the shader's locations 1 to 3 expect.
  quads_ = std::make_unique<GlInstancedQuads>(3, sizeof(Instance));
}

BlobShadowPass::~BlobShadowPass() = default;

void BlobShadowPass::Draw(const RenderView& view, const SceneLight& light, GlRenderState& state,
                          Renderer::FrameStats& stats) {
  if (!program_.valid() || !quads_) return;
  instances_.clear();
  const float strength = light.shadowColor.a;
  Vector2 away(light.direction.x, light.direction.z);
  const float awayLength = glm::length(away);
  // A light from straight above has no direction along the ground; zero here leaves the patch
  // under the object.
  away = awayLength > 1e-4f ? away / awayLength : Vector2(0.0f);
  const float reach = Reach(light.direction);
  for (BlobShadow* s : RenderWorld::Current().shadows()) {
    GameObject& go = s->gameObject();
    if (!view.DrawsLayer(go.layer())) continue;
    const float alpha = std::clamp(strength * s->opacity, 0.0f, 1.0f);
    if (alpha <= 0.0f) continue;
    // Only a mesh on the same object can veto the shadow; an object without one still gets its
    // patch.
    if (const MeshRenderer* r = go.GetComponent<MeshRenderer>()) {
      if (!r->castShadows) continue;
    }
    const Matrix4x4& m = s->transform().localToWorldMatrix();
    // The object's own x and z axes laid flat, carrying its scale.
    Vector2 ax(m[0].x, m[0].z), az(m[2].x, m[2].z);
    // Halved because the axes run from the middle to the edge: size 3 at scale 2 gives 3.
    ax *= 0.5f * s->size.x;
    az *= 0.5f * s->size.y;
    const float scaleY = glm::length(Vector3(m[1]));
    // Short of the top's true shadow: long dark sweeps would bury the streets.
    const Vector2 shift = away * (s->height * scaleY * reach * 0.3f);
    const Vector3 base(m[3]);
    Vector2 middle(base.x, base.z);
    if (s->round) {
      // A taller thing's round shadow stretches along the sun's way, from its foot.
      const float stretch = 0.6f * glm::length(shift);
      if (stretch > 1e-4f) {
        const float radius = 0.5f * (glm::length(ax) + glm::length(az));
        middle += away * stretch;
        // The patch grows by as much as its middle moves, so the near edge stays put: radius 0.5
        // and stretch 0.36 reach from -0.5 to 1.22 around the foot.
        ax = away * (radius + stretch);
        az = Vector2(-away.y, away.x) * radius;
      }
    } else {
      // The footprint swept from the foot to the top's shadow, kept on the object's axes.
      middle += shift;
      const float lenX = glm::length(ax), lenZ = glm::length(az);
      // Each axis grows by the shift's part along it: half length 1 and shift 0.5 span -1 to 2,
      // holding the near side still. Axes of almost no length are skipped to avoid dividing by
      // zero.
      if (lenX > 1e-6f) ax *= 1.0f + std::abs(glm::dot(shift, ax / lenX)) / lenX;
      if (lenZ > 1e-6f) az *= 1.0f + std::abs(glm::dot(shift, az / lenZ)) / lenZ;
    }
    const Vector3 centre(middle.x, s->groundHeight, middle.y);
    // The two half lengths together are at least the distance to the farthest corner, so a visible
    // patch is not culled.
    const float reachRadius = glm::length(ax) + glm::length(az);
    if (!view.SeesSphere(centre, reachRadius)) continue;
    Instance inst{{centre.x, centre.y, centre.z, alpha},
                  {ax.x, ax.y, az.x, az.y},
                  {s->round ? 1.0f : 0.0f, std::clamp(s->softness, 0.0f, 1.0f), 0.0f, 0.0f}};
    instances_.push_back(inst);
  }
  if (instances_.empty()) return;
  // The program has to be current before the uniforms are set, since glUniform writes to the one
  // in use.
  program_.Use();
  viewUniforms_.Set(view, light);
  glUniform3f(uTint_, light.shadowColor.r, light.shadowColor.g, light.shadowColor.b);
  state.SetBlend(true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  state.SetDepth(true, false);
  // A mirrored or overturned object flips the winding of its flattened axes, and culling could
  // then hide the patch.
  state.SetCull(false);
  // Pulls the patch towards the viewer in depth so it does not flicker against ground at the same
  // height; it is switched off after the draw so later passes do not inherit it.
  state.SetPolygonOffset(true, -1.0f, -4.0f);
  quads_->Draw(instances_.data(), instances_.size(), stats);
  state.SetPolygonOffset(false);
}
