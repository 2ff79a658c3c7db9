/*
 * Turns the world's mesh renderers into sorted lists of sub-mesh items and joins equal neighbours
 * into instanced draws. Collect() runs first for a view: it culls, resolves each material once
 * through InfoFor() and Describe(), and fills the opaque and transparent lists. DrawOpaque() and
 * DrawTransparent() then hand one list each to Draw(), which uploads the instances in sorted
 * order. Items refer to infos_ and instances_ by index but to mesh entries by pointer, so those
 * entries must stay alive and in place until the draws are done.
 */
#include "engine/render/gl/MeshPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlRenderState.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/RenderView.h"
#include "engine/render/gl/SceneLight.h"

namespace {

// Locations 4 to 9 are per instance, the mat4 taking 4 to 7, and must match the pointers Draw()
// sets. With an axis scaled by 2, the normal's part along it is multiplied by 2/4 = 0.5.
const char* LitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
layout(location = 9) in float aGloss;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vGloss;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // Dividing by the squared axis lengths undoes a non-uniform scale on the normal.
  mat3 m = mat3(aModel);
  vec3 invScale2 = vec3(1.0 / max(dot(m[0], m[0]), 1e-12), 1.0 / max(dot(m[1], m[1]), 1e-12),
                        1.0 / max(dot(m[2], m[2]), 1e-12));
  vNormal = m * (aNormal * invScale2);
  vWorld = world.xyz;
  vUv = aUv;
  vColor = aColor * aTint;
  vGloss = aGloss;
  gl_Position = uViewProjection * world;
}
)";

// Has no version line because the constructor puts one in front, with the precision and the fog
// GLSL that declares uCameraPosition and uFogColor. Wrapped diffuse is 0.35 / 1.35, about 0.26, at
// a right angle to the light and reaches 0 at a cosine of -0.35.
const char* LitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vGloss;
uniform sampler2D uMainTex;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform float uCutoff;
uniform float uPremultiply;
out vec4 outColor;
void main() {
  vec4 base = texture(uMainTex, vUv) * vColor;
  if (base.a < uCutoff) discard;
  vec3 n = normalize(vNormal);
  vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
  float ndl = dot(n, uToLight);
  // Wrapped diffuse: the terminator is soft, faces turned a little away keep some light.
  float diffuse = clamp((ndl + 0.35) / 1.35, 0.0, 1.0);
  vec3 toEye = uCameraPosition - vWorld;
  float dist = length(toEye);
  vec3 h = normalize(uToLight + toEye / max(dist, 1e-4));
  float gloss = clamp(vGloss, 0.0, 1.0);
  float specular = pow(max(dot(n, h), 0.0), mix(6.0, 80.0, gloss)) * gloss * 0.45 * step(0.0, ndl);
  vec3 lit = base.rgb * (ambient * 0.62 + uLightColor * diffuse * 0.62) + uLightColor * specular;
  lit = mix(lit, uFogColor, FogAmount(vWorld));
  outColor = vec4(mix(lit, lit * base.a, uPremultiply), base.a);
}
)";

// Indexed by the material's numeric blend factor, so the order matters. Entries 0 and 1 are also
// the Zero and One that Describe() falls back to, and an index must stay below 16 to fit its four
// state bits.
constexpr GLenum BlendEnums[] = {GL_ZERO,
                                 GL_ONE,
                                 GL_DST_COLOR,
                                 GL_SRC_COLOR,
                                 GL_ONE_MINUS_DST_COLOR,
                                 GL_SRC_ALPHA,
                                 GL_ONE_MINUS_SRC_COLOR,
                                 GL_DST_ALPHA,
                                 GL_ONE_MINUS_DST_ALPHA,
                                 GL_SRC_ALPHA_SATURATE,
                                 GL_ONE_MINUS_SRC_ALPHA};
constexpr int BlendCount = static_cast<int>(sizeof(BlendEnums) / sizeof(BlendEnums[0]));

void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

float Determinant3(const Matrix4x4& m) { return glm::determinant(glm::mat3(m)); }

// Float bits of a non-negative number keep its order.
uint32_t OrderedBits(float v) {
  v = std::max(v, 0.0f);
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// Where a material's slot search starts in a table of mask + 1 slots.
size_t SlotOf(const Material* material, size_t mask) {
  return (reinterpret_cast<uintptr_t>(material) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & mask;
}

// A template because Item is a private type of MeshPass, which this free function could not name.
bool KeyLess(const auto& a, const auto& b) {
  if (a.k0 != b.k0) return a.k0 < b.k0;
  if (a.k1 != b.k1) return a.k1 < b.k1;
  return a.k2 < b.k2;
}

}  // namespace

MeshPass::MeshPass() {
  const std::string fragment =
      std::string("#version 300 es\nprecision highp float;\n") + GlViewUniforms::Fog() + LitFragment;
  if (!program_.Build("lit", LitVertex, fragment.c_str())) return;
  viewUniforms_.Find(program_);
  uToLight_ = program_.Uniform("uToLight");
  uLightColor_ = program_.Uniform("uLightColor");
  uSky_ = program_.Uniform("uSky");
  uGround_ = program_.Uniform("uGround");
  uCutoff_ = program_.Uniform("uCutoff");
  uPremultiply_ = program_.Uniform("uPremultiply");
  uMainTex_ = program_.Uniform("uMainTex");
  slots_.resize(1024);
}

MeshPass::~MeshPass() = default;

void MeshPass::Describe(const Material& material, GlTextureCache& textures, MaterialInfo& info) {
  const Material::RenderState rs = material.renderState();
  info.material = &material;
  info.color = material.color();
  info.gloss = material.glossiness();
  info.texture = textures.Get(material.mainTexture());
  // Kept non-negative and within 16 bits so the queue can sit above the low 32 bits of a sort key.
  info.queue = std::clamp(rs.queue, 0, 0xffff);
  info.transparent = rs.transparent();
  info.blend = rs.blend;
  info.zWrite = rs.zWrite;
  info.premultiply = material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");
  int src = static_cast<int>(rs.src), dst = static_cast<int>(rs.dst);
  if (rs.blend && (src < 0 || src >= BlendCount || dst < 0 || dst >= BlendCount)) {
    if (!warnedBlend_) {
      Log::Warning("material " + material.name + ": blend factors " + std::to_string(src) + "/" + std::to_string(dst) +
                   " are not known; drawing it opaque (One/Zero)");
      warnedBlend_ = true;
    }
    // Index 1 is GL_ONE and 0 is GL_ZERO. Blending stays on, but source times one plus target
    // times zero simply overwrites.
    src = 1;
    dst = 0;
  }
  // Without blending the factors have no effect, so one fixed pair keeps otherwise equal materials
  // from splitting a batch.
  if (!rs.blend) {
    src = 1;
    dst = 0;
  }
  info.src = BlendEnums[src];
  info.dst = BlendEnums[dst];
  // Rounded to 255ths so the cutoff fits eight state bits and equal bits mean an equal uniform:
  // 0.5 becomes step 128, then 128/255. Without alpha test, -1 lies below alphas of 0 and up, so
  // they are not discarded.
  const int cutoffStep = rs.alphaTest ? std::clamp(static_cast<int>(std::lround(rs.cutoff * 255.0f)), 0, 255) : 0;
  info.cutoff = rs.alphaTest ? static_cast<float>(cutoffStep) / 255.0f : -1.0f;
  // Bit 0 is blend, 1 to 4 source, 5 to 8 target, 9 depth write, 10 alpha test, 11 premultiply, 12
  // to 19 the cutoff step. Colour and gloss are left out: they travel per instance, so they don't
  // break a batch.
  info.stateBits = (info.blend ? 1u : 0u) | static_cast<uint32_t>(src) << 1 | static_cast<uint32_t>(dst) << 5 |
                   (info.zWrite ? 1u : 0u) << 9 | (rs.alphaTest ? 1u : 0u) << 10 | (info.premultiply ? 1u : 0u) << 11 |
                   static_cast<uint32_t>(cutoffStep) << 12;
}

// Returns an index, not a reference, since infos_ may move as it grows. A slot counts as empty
// unless its generation is the current one, and linear probing stops at the first such slot.
uint32_t MeshPass::InfoFor(const Material& material, GlTextureCache& textures) {
  // Staying at most half full guarantees that a probe finds a free slot: 1024 slots double once
  // 512 materials are entered. The size must stay a power of two, since size - 1 is the probe
  // mask.
  if (infos_.size() * 2 >= slots_.size()) {
    // Grow and re-enter this frame's entries.
    std::vector<Slot> bigger(slots_.size() * 2);
    const size_t mask = bigger.size() - 1;
    for (uint32_t i = 0; i < infos_.size(); ++i) {
      size_t h = SlotOf(infos_[i].material, mask);
      while (bigger[h].generation == generation_ && bigger[h].material) h = (h + 1) & mask;
      bigger[h] = {infos_[i].material, generation_, i};
    }
    slots_.swap(bigger);
  }
  const size_t mask = slots_.size() - 1;
  size_t h = SlotOf(&material, mask);
  while (slots_[h].generation == generation_) {
    if (slots_[h].material == &material) return slots_[h].info;
    h = (h + 1) & mask;
  }
  const uint32_t index = static_cast<uint32_t>(infos_.size());
  infos_.emplace_back();
  Describe(material, textures, infos_.back());
  slots_[h] = {&material, generation_, index};
  return index;
}

void MeshPass::Collect(const RenderView& view, GlMeshCache& meshes, GlTextureCache& textures) {
  opaque_.clear();
  transparent_.clear();
  instances_.clear();
  infos_.clear();
  if (++generation_ == 0) {
    // After four billion frames the old generations would look current again.
    std::fill(slots_.begin(), slots_.end(), Slot{});
    generation_ = 1;
  }
  for (MeshRenderer* r : RenderWorld::Current().renderers()) {
    if (!r->mesh || r->sharedMaterials.empty()) continue;
    if (!view.DrawsLayer(r->gameObject().layer())) continue;
    const GlMeshCache::Entry* entry = meshes.Get(r->mesh);
    if (!entry) continue;
    Vector3 min, max;
    r->GetWorldBounds(min, max);
    if (!view.SeesBox(min, max)) continue;
    const Matrix4x4& model = r->transform().localToWorldMatrix();
    // Two flips cancel: a negatively scaled model in a mirroring view winds as usual.
    const bool mirrored = (Determinant3(model) < 0.0f) != view.mirrored;
    const Vector3 centre = (min + max) * 0.5f;
    const Vector3 toCentre = centre - view.position;
    // Inverting the bits makes farther items sort first: squared distance 1 gives 0x3F800000,
    // inverted 0xC07FFFFF, while 4 gives 0x40800000, inverted the smaller 0xBF7FFFFF.
    const uint32_t far = ~OrderedBits(glm::dot(toCentre, toCentre));
    const size_t n = std::min(entry->subMeshes.size(), r->sharedMaterials.size());
    for (size_t i = 0; i < n; ++i) {
      const Material* material = r->sharedMaterials[i].get();
      if (!material || entry->subMeshes[i].indexCount == 0) continue;
      const uint32_t infoIndex = InfoFor(*material, textures);
      // Valid only until the next InfoFor(), which may reallocate infos_.
      const MaterialInfo& info = infos_[infoIndex];
      Instance inst;
      std::memcpy(inst.model, &model[0][0], sizeof inst.model);
      std::memcpy(inst.color, &info.color[0], sizeof inst.color);
      inst.gloss = info.gloss;
      const uint32_t instanceIndex = static_cast<uint32_t>(instances_.size());
      instances_.push_back(inst);

      Item item;
      item.mesh = entry;
      item.instance = instanceIndex;
      // Bit 20 is the first above the cutoff step. Mirrored and plain instances need different
      // culling, so they can't share a draw.
      item.stateBits = info.stateBits | (mirrored ? 1u << 20 : 0u);
      item.info = infoIndex;
      item.sub = static_cast<uint16_t>(i);
      item.mirrored = mirrored;
      const uint64_t batchA = static_cast<uint64_t>(item.stateBits) << 32 | info.texture;
      const uint64_t batchB = static_cast<uint64_t>(entry->id) << 16 | item.sub;
      if (info.transparent) {
        // Distance comes before state here, so state and mesh only group items whose queue and
        // distance are equal.
        item.k0 = static_cast<uint64_t>(info.queue) << 32 | far;
        item.k1 = batchA;
        item.k2 = batchB;
        transparent_.push_back(item);
      } else {
        item.k0 = static_cast<uint64_t>(info.queue) << 32 | item.stateBits;
        item.k1 = info.texture;
        item.k2 = batchB;
        opaque_.push_back(item);
      }
    }
  }
  // The sort isn't stable, but opaque items with equal keys share state, texture, mesh and
  // sub-mesh, so they land in the same draw.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return KeyLess(a, b); });
  std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return KeyLess(a, b); });
}

void MeshPass::DrawOpaque(const RenderView& view, const SceneLight& light, GlRenderState& state,
                          Renderer::FrameStats& stats) {
  Draw(opaque_, view, light, state, stats);
}

void MeshPass::DrawTransparent(const RenderView& view, const SceneLight& light, GlRenderState& state,
                               Renderer::FrameStats& stats) {
  Draw(transparent_, view, light, state, stats);
}

void MeshPass::Draw(std::vector<Item>& items, const RenderView& view, const SceneLight& light, GlRenderState& state,
                    Renderer::FrameStats& stats) {
  if (items.empty() || !program_.valid()) return;
  upload_.clear();
  // Copied in item order so that a run of equal items is one contiguous stretch of the buffer.
  for (const Item& item : items) upload_.push_back(instances_[item.instance]);
  instanceBuffer_.Upload(upload_.data(), upload_.size() * sizeof(Instance));

  program_.Use();
  viewUniforms_.Set(view, light);
  glUniform3fv(uToLight_, 1, &light.toLight[0]);
  glUniform3fv(uLightColor_, 1, &light.color[0]);
  glUniform3fv(uSky_, 1, &light.ambientSky[0]);
  glUniform3fv(uGround_, 1, &light.ambientGround[0]);
  glUniform1i(uMainTex_, 0);
  glActiveTexture(GL_TEXTURE0);
  // Values that Describe() doesn't produce, so the first batch sets both uniforms.
  float cutoff = -2.0f, premultiply = -1.0f;
  unsigned boundTexture = 0;
  unsigned boundVao = 0;

  const GLsizei stride = sizeof(Instance);
  for (size_t start = 0; start < items.size();) {
    const Item& first = items[start];
    const unsigned texture = infos_[first.info].texture;
    size_t end = start + 1;
    // The queue isn't compared: instances are drawn in order, so a run may span two queues.
    while (end < items.size() && items[end].mesh == first.mesh && items[end].sub == first.sub &&
           items[end].stateBits == first.stateBits && infos_[items[end].info].texture == texture) {
      ++end;
    }
    const MaterialInfo& info = infos_[first.info];
    state.SetBlend(info.blend, info.src, info.dst);
    state.SetDepth(true, info.zWrite);
    state.SetCull(true, first.mirrored);
    if (info.cutoff != cutoff) {
      cutoff = info.cutoff;
      glUniform1f(uCutoff_, cutoff);
    }
    const float premult = info.premultiply ? 1.0f : 0.0f;
    if (premult != premultiply) {
      premultiply = premult;
      glUniform1f(uPremultiply_, premultiply);
    }
    if (texture != boundTexture) {
      glBindTexture(GL_TEXTURE_2D, texture);
      boundTexture = texture;
    }
    if (first.mesh->vao != boundVao) {
      glBindVertexArray(first.mesh->vao);
      boundVao = first.mesh->vao;
    }
    // Attribute pointers capture the buffer bound at that moment and are stored in the bound
    // vertex array, so both binds must come first.
    instanceBuffer_.Bind();
    // GLES 3.0 has no base instance, so the pointers are shifted for each batch. An Instance is 21
    // floats, or 84 bytes; a batch starting at item 3 begins at byte 252.
    const size_t base = start * sizeof(Instance);
    const int loc = GlMeshCache::FirstInstanceLocation;
    for (int c = 0; c < 4; ++c) {
      glVertexAttribPointer(loc + c, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(Instance, model) + c * 16));
    }
    glVertexAttribPointer(loc + 4, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(Instance, color)));
    glVertexAttribPointer(loc + 5, 1, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(Instance, gloss)));

    const GlMeshCache::SubMesh& sub = first.mesh->subMeshes[first.sub];
    const GLsizei count = static_cast<GLsizei>(end - start);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                            Offset(sub.firstIndex * sizeof(uint32_t)), count);
    stats.CountDraw(count, static_cast<int>(sub.indexCount / 3));
    start = end;
  }
  // Keeps later index buffer bindings from altering the last mesh's vertex array.
  glBindVertexArray(0);
}
