#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/RenderTexture.h"

// The GL side of each RenderTexture a camera draws into, made on first use:
// a framebuffer with an RGBA8 colour texture, and, when the texture asks
// for antialiasing, a multisampled framebuffer drawn into and resolved into
// the texture once the camera is done. Watched through weak_ptrs like the
// texture cache; Collect() frees the ones whose RenderTexture is gone.
class GlRenderTargets {
 public:
  GlRenderTargets() = default;
  ~GlRenderTargets();
  GlRenderTargets(const GlRenderTargets&) = delete;
  GlRenderTargets& operator=(const GlRenderTargets&) = delete;

  // The framebuffer to draw into; 0 (with a logged error) when it cannot be made.
  unsigned Get(const RenderTexturePtr& target);
  // After drawing: the multisampled picture into the texture that is read.
  void Resolve(const RenderTexture& target);
  // The framebuffer holding `target`'s last picture, or 0 when it has never been drawn.
  unsigned Find(const RenderTexture& target) const;
  // The colour texture holding `target`'s last picture, or 0.
  unsigned ColorOf(const RenderTexture& target) const;
  // Samples per pixel `target` is drawn with (0 single-sampled or not made).
  int SamplesOf(const RenderTexture& target) const;
  void Collect();
  void Clear();

 private:
  struct Entry {
    unsigned framebuffer = 0, color = 0, depth = 0;  // what is read (depth only when single-sampled)
    unsigned multisampled = 0, msColor = 0, msDepth = 0;
    int width = 0, height = 0, asked = 0, samples = 0;
    std::weak_ptr<const RenderTexture> owner;
  };
  bool Make(Entry& e);
  static void Delete(const Entry& e);  // the GL objects
  static void Free(Entry& e);          // and forgets their names

  std::unordered_map<const RenderTexture*, Entry> entries_;
  int maxSamples_ = -1;
};
