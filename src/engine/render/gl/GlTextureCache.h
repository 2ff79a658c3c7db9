#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Texture.h"

// GL textures for main-memory Textures, keyed by the Texture's address.
// A texture is uploaded the first time it is asked for and again whenever
// its version() moves; filter and wrap follow the Texture, Trilinear gets
// mipmaps.
//
// Forgetting: a texture asked for through its TexturePtr is watched with a
// weak_ptr, so once the last owner lets go, Collect() frees the GL side (and
// a new Texture that happens to land on the same address is uploaded fresh,
// never mistaken for the old one). A texture asked for by reference (one a
// class owns by value, like a glyph atlas) has no watcher: its owner calls
// Forget() before it goes. The renderer calls Collect() once a frame.
class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The GL texture name to bind; a 1x1 white texture for null or empty pictures.
  unsigned Get(const TexturePtr& texture);
  unsigned Get(const Texture& texture);
  unsigned white();

  void Forget(const Texture* texture);
  // Frees the GL textures whose Texture has gone.
  void Collect();
  // Frees every GL texture (the white one too).
  void Clear();
  int size() const { return static_cast<int>(entries_.size()); }
  // Uploads done since the cache was made (changed pictures count again).
  int uploads() const { return uploads_; }

 private:
  struct Entry {
    unsigned name = 0;
    uint64_t version = 0;
    int width = 0;
    int height = 0;
    TextureFilter filter = TextureFilter::Trilinear;
    TextureWrap wrap = TextureWrap::Repeat;
    bool watched = false;
    std::weak_ptr<const Texture> owner;
  };

  unsigned Resolve(const Texture& texture, const TexturePtr* shared);
  void Upload(Entry& entry, const Texture& texture);

  std::unordered_map<const Texture*, Entry> entries_;
  unsigned white_ = 0;
  int uploads_ = 0;
};
