#pragma once

#include <functional>
#include <string>

#include "engine/core/EngineModule.h"
#include "engine/core/MathTypes.h"
#include "engine/core/PaintedCache.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"

// What a sprite name stands for: a part of a texture, and for panels and
// buttons the borders (in texture pixels: left, bottom, right, top) that keep
// their size while the middle stretches (nine-slice). `pixelsPerUnit` says how
// many texture pixels make one canvas unit of border.
struct SpriteImage {
  TexturePtr texture;
  Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
  Vector4 border{0.0f};
  float pixelsPerUnit = 1.0f;
  bool sliced() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

// Sprites by name ("icon_coin", "panel_round"), drawn by the game's content
// the first time they are needed.
class SpriteAtlas : public EngineModule {
 public:
  using Painter = std::function<SpriteImage()>;

  static SpriteAtlas& Current();

  // Replaces a painter of the same name (the next Find paints afresh). Throws
  // std::invalid_argument for an empty name or an empty painter.
  void Register(const std::string& name, Painter painter);
  bool Has(const std::string& name) const { return cache_.Has(name); }
  // Null texture for an empty name; null with one logged warning for an
  // unknown one, and with one logged error when the painter throws. The
  // reference lasts until the name is registered again.
  const SpriteImage& Find(const std::string& name) { return cache_.Find(name); }

 private:
  PaintedCache<SpriteImage> cache_{"sprite"};
};
