#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/RenderTexture.h"

// A framebuffer (RGBA8 colour texture and a depth buffer) per RenderTexture
// a camera draws into, made on first use. Watched through weak_ptrs like the
// texture cache; Collect() frees the ones whose RenderTexture is gone.
class GlRenderTargets {
 public:
  GlRenderTargets() = default;
  ~GlRenderTargets();
  GlRenderTargets(const GlRenderTargets&) = delete;
  GlRenderTargets& operator=(const GlRenderTargets&) = delete;

  // The framebuffer to draw into; 0 (with a logged error) when it cannot be made.
  unsigned Get(const RenderTexturePtr& target);
  // The framebuffer made for `target`, or 0 when it has never been drawn.
  unsigned Find(const RenderTexture& target) const;
  void Collect();
  void Clear();

 private:
  struct Entry {
    unsigned framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    std::weak_ptr<const RenderTexture> owner;
  };
  static void Free(Entry& e);

  std::unordered_map<const RenderTexture*, Entry> entries_;
};
