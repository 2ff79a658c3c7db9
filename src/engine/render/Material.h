#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/MathTypes.h"
#include "engine/render/Texture.h"

// GL blend factors by the numbers game code writes into "_SrcBlend" / "_DstBlend".
enum class BlendFactor : int {
  Zero = 0,
  One = 1,
  DstColor = 2,
  SrcColor = 3,
  OneMinusDstColor = 4,
  SrcAlpha = 5,
  OneMinusSrcColor = 6,
  DstAlpha = 7,
  OneMinusDstAlpha = 8,
  SrcAlphaSaturate = 9,
  OneMinusSrcAlpha = 10,
};

// The look of a surface: the lit standard shader with named values.
//   "_Color"      colour (default white)       "_MainTex"  texture (none)
//   "_Glossiness" 0..1 highlight (0.15)         "_Cutoff"   alpha-test edge (0.5)
//   "_Mode"       0 opaque, 1 cut-out, 2 fade, 3 transparent
//   "_SrcBlend" / "_DstBlend"  BlendFactor numbers (1 / 0)
//   "_ZWrite"     1 writes depth, 0 does not
// Keywords "_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON" switch
// alpha testing and blending on; the render queue orders drawing (2000
// geometry, 2450 alpha test, 3000 and up transparent, drawn back to front).
// Copying a material makes an independent instance.
class Material {
 public:
  Material();
  explicit Material(std::string materialName, const Color& color = Color(1.0f));

  std::string name;

  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }
  float glossiness() const { return GetFloat("_Glossiness"); }
  void SetGlossiness(float g) { SetFloat("_Glossiness", g); }

  void SetColor(std::string_view property, const Color& c);
  Color GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float v);
  float GetFloat(std::string_view property) const;
  void SetInt(std::string_view property, int v) { SetFloat(property, static_cast<float>(v)); }
  int GetInt(std::string_view property) const;
  void SetTexture(std::string_view property, TexturePtr t);
  TexturePtr GetTexture(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

  // -1 means the shader's own: 2000, or 2450 with alpha test, 3000 with blending.
  int renderQueue() const;
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

  // The usual alpha-blended look: blends over what is behind, writes no depth,
  // draws in the transparent queue (3000).
  void SetFadeMode();
  // Fade mode adding its light to what is behind (glows), drawn after the fades.
  void SetAdditiveMode();

  // What the GL state becomes when this material draws.
  struct RenderState {
    bool blend = false;
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::Zero;
    bool zWrite = true;
    bool alphaTest = false;
    float cutoff = 0.5f;
    int queue = 2000;
    bool transparent() const { return queue >= 2500 || blend; }
  };
  RenderState renderState() const;

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, TexturePtr, std::less<>> textures_;
  std::set<std::string, std::less<>> keywords_;
  int renderQueue_ = -1;
};

using MaterialPtr = std::shared_ptr<Material>;
