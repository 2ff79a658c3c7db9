/*
 * Holds a surface's settings as named values and works out from them how it blends, writes depth
 * and is ordered. Colours, floats and textures sit in separate maps, integers share the float map,
 * and keywords form a set of their own. The mode setters change values, keywords and queue
 * together, and renderState() later reads them back as one snapshot. Looking up a missing name
 * gives zero or null, so the constructor seeds the usual defaults.
 */
#include "engine/render/Material.h"

#include <cmath>
#include <utility>

namespace {
// The maps look names up by view; a new name is copied in only once.
template <class Map, class Value>
void Put(Map& map, std::string_view property, Value&& value) {
  auto it = map.find(property);
  if (it != map.end()) {
    it->second = std::forward<Value>(value);
  } else {
    map.emplace(std::string(property), std::forward<Value>(value));
  }
}
}  // namespace

Material::Material() : Material("Default") {}

Material::Material(std::string materialName, const Color& c) : name(std::move(materialName)) {
  SetColor("_Color", c);
  SetFloat("_Glossiness", 0.15f);
  SetFloat("_Cutoff", 0.5f);
  SetFloat("_Mode", 0.0f);
  SetFloat("_SrcBlend", 1.0f);
  SetFloat("_DstBlend", 0.0f);
  SetFloat("_ZWrite", 1.0f);
}

void Material::SetColor(std::string_view property, const Color& c) { Put(colors_, property, c); }

Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color(0.0f) : it->second;
}

void Material::SetFloat(std::string_view property, float v) { Put(floats_, property, v); }

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

// SetInt stores integers as floats, so reading rounds to the nearest: 2.9999 gives 3, where a
// plain cast would give 2.
int Material::GetInt(std::string_view property) const { return static_cast<int>(std::lround(GetFloat(property))); }

void Material::SetTexture(std::string_view property, TexturePtr t) { Put(textures_, property, std::move(t)); }

TexturePtr Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

bool Material::HasProperty(std::string_view property) const {
  return colors_.count(property) || floats_.count(property) || textures_.count(property);
}

void Material::EnableKeyword(std::string_view keyword) {
  if (!keywords_.count(keyword)) keywords_.emplace(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  auto it = keywords_.find(keyword);
  if (it != keywords_.end()) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.count(keyword) > 0; }

int Material::renderQueue() const {
  // A queue of 0 or more wins over the keywords. Blending is tested before alpha test, so a
  // material with both on gets 3000, not 2450.
  if (renderQueue_ >= 0) return renderQueue_;
  if (IsKeywordEnabled("_ALPHABLEND_ON") || IsKeywordEnabled("_ALPHAPREMULTIPLY_ON")) return 3000;
  if (IsKeywordEnabled("_ALPHATEST_ON")) return 2450;
  return 2000;
}

Material::RenderState Material::renderState() const {
  RenderState s;
  s.blend = IsKeywordEnabled("_ALPHABLEND_ON") || IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");
  // Without a blend keyword the stored factors are ignored and One / Zero stay.
  if (s.blend) {
    s.src = static_cast<BlendFactor>(GetInt("_SrcBlend"));
    s.dst = static_cast<BlendFactor>(GetInt("_DstBlend"));
  }
  s.zWrite = GetInt("_ZWrite") != 0;
  s.alphaTest = IsKeywordEnabled("_ALPHATEST_ON");
  s.cutoff = GetFloat("_Cutoff");
  s.queue = renderQueue();
  return s;
}

// Pins the queue at 3000, so turning the blend keyword off later does not move the material;
// SetRenderQueue(-1) hands the choice back to the keywords.
void Material::SetFadeMode() {
  SetInt("_Mode", 2);
  SetInt("_SrcBlend", static_cast<int>(BlendFactor::SrcAlpha));
  SetInt("_DstBlend", static_cast<int>(BlendFactor::OneMinusSrcAlpha));
  SetInt("_ZWrite", 0);
  DisableKeyword("_ALPHATEST_ON");
  EnableKeyword("_ALPHABLEND_ON");
  DisableKeyword("_ALPHAPREMULTIPLY_ON");
  SetRenderQueue(3000);
}

void Material::SetAdditiveMode() {
  SetFadeMode();
  // Must follow SetFadeMode, which writes its own destination factor and queue.
  SetInt("_DstBlend", static_cast<int>(BlendFactor::One));
  SetRenderQueue(3100);
}
