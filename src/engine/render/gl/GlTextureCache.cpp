/*
 * Maps each Texture's address to a GL texture and uploads again when its version, filter or wrap
 * changes. Both Get() overloads end in Resolve(), which falls back to a white pixel for an
 * unusable picture. Textures passed as shared pointers are watched, so Collect() can free them;
 * those seen only by reference stay until Forget() or Clear().
 */
#include "engine/render/gl/GlTextureCache.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

namespace {

GLint MinFilter(TextureFilter f) {
  switch (f) {
    case TextureFilter::Point: return GL_NEAREST;
    case TextureFilter::Bilinear: return GL_LINEAR;
    case TextureFilter::Trilinear: return GL_LINEAR_MIPMAP_LINEAR;
  }
  return GL_LINEAR;
}

// The next mipmap level of an RGBA picture: each pixel the rounded mean of
// the 2 x 2 it covers (of the 2 x 1 or 1 x 1 at an edge of one pixel).
void HalfSize(const uint8_t* from, int w, int h, std::vector<uint8_t>& to) {
  // Odd sizes round down: a 5 x 1 picture becomes 2 x 1, averaging columns 0-1 and 2-3 and leaving
  // column 4 out.
  const int hw = std::max(1, w / 2), hh = std::max(1, h / 2);
  to.resize(static_cast<size_t>(hw) * hh * 4);
  for (int y = 0; y < hh; ++y) {
    // The clamp makes row0 and row1 the same row when the picture is one pixel high, so nothing
    // past its end is read.
    const uint8_t* row0 = from + static_cast<size_t>(std::min(2 * y, h - 1)) * w * 4;
    const uint8_t* row1 = from + static_cast<size_t>(std::min(2 * y + 1, h - 1)) * w * 4;
    uint8_t* out = to.data() + static_cast<size_t>(y) * hw * 4;
    for (int x = 0; x < hw; ++x) {
      const int x0 = std::min(2 * x, w - 1) * 4, x1 = std::min(2 * x + 1, w - 1) * 4;
      for (int c = 0; c < 4; ++c) {
        // Adding 2 rounds to nearest: 10, 11, 11 and 11 sum to 43, and 45 / 4 gives 11 where 43 /
        // 4 would give 10.
        out[x * 4 + c] = static_cast<uint8_t>((row0[x0 + c] + row0[x1 + c] + row1[x0 + c] + row1[x1 + c] + 2) / 4);
      }
    }
  }
}

}  // namespace

GlTextureCache::~GlTextureCache() { Clear(); }

unsigned GlTextureCache::white() {
  if (!white_) {
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return white_;
}

unsigned GlTextureCache::Get(const TexturePtr& texture) {
  if (!texture) return white();
  return Resolve(*texture, &texture);
}

unsigned GlTextureCache::Get(const Texture& texture) { return Resolve(texture, nullptr); }

unsigned GlTextureCache::Resolve(const Texture& texture, const TexturePtr* shared) {
  // GL reads width x height x 4 bytes from the pixels, so a shorter array must not reach Upload().
  if (texture.width() <= 0 || texture.height() <= 0 ||
      texture.pixels().size() < static_cast<size_t>(texture.width()) * texture.height() * 4) {
    return white();
  }
  auto [it, added] = entries_.try_emplace(&texture);
  Entry& e = it->second;
  if (!added && e.watched && e.owner.expired()) {
    // The old texture is gone and a new one took its address.
    e.version = 0;
    e.watched = false;
  }
  // An entry first made by reference becomes watched as soon as the same texture arrives as a
  // shared pointer.
  if (shared && !e.watched) {
    e.owner = *shared;
    e.watched = true;
  }
  // A filter change uploads the pixels too, since a switch to trilinear needs mipmap levels that
  // may not exist yet.
  if (added || e.version != texture.version() || e.filter != texture.filter || e.wrap != texture.wrap) {
    Upload(e, texture);
  }
  // An upload leaves the texture bound on the active unit but a cache hit binds nothing, so the
  // caller binds the returned name itself.
  return e.name;
}

void GlTextureCache::Upload(Entry& e, const Texture& texture) {
  if (!e.name) glGenTextures(1, &e.name);
  glBindTexture(GL_TEXTURE_2D, e.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Storage of the same size is refilled in place. Version 0 marks an entry that is new or whose
  // address was reused, and that one gets its storage specified afresh.
  if (e.width == texture.width() && e.height == texture.height() && e.version != 0) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    texture.pixels().data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
  }
  const GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter(texture.filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                  texture.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
  if (texture.filter == TextureFilter::Trilinear) {
    // Made here rather than by glGenerateMipmap: a software driver compiles
    // shaders for that on first use, a tenth of a second of start-up.
    std::vector<uint8_t> level[2];
    const uint8_t* from = texture.pixels().data();
    int w = texture.width(), h = texture.height();
    // Runs until both sides are 1, as a complete mipmap chain requires: 8 x 2 is followed by 4 x
    // 1, 2 x 1 and 1 x 1.
    for (int i = 1; w > 1 || h > 1; ++i) {
      // Two buffers take turns, because `from` still points into the previous level while this one
      // is resized and written.
      std::vector<uint8_t>& to = level[i % 2];
      HalfSize(from, w, h, to);
      w = std::max(1, w / 2), h = std::max(1, h / 2);
      glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, to.data());
      from = to.data();
    }
  }
  e.version = texture.version();
  e.width = texture.width();
  e.height = texture.height();
  e.filter = texture.filter;
  e.wrap = texture.wrap;
  ++uploads_;
}

// Unwatched textures need this before their address is reused, as the cache has no weak_ptr to
// tell it they are gone.
void GlTextureCache::Forget(const Texture* texture) {
  auto it = entries_.find(texture);
  if (it == entries_.end()) return;
  if (it->second.name) glDeleteTextures(1, &it->second.name);
  entries_.erase(it);
}

void GlTextureCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.watched && it->second.owner.expired()) {
      if (it->second.name) glDeleteTextures(1, &it->second.name);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlTextureCache::Clear() {
  for (auto& [key, e] : entries_) {
    if (e.name) glDeleteTextures(1, &e.name);
  }
  entries_.clear();
  if (white_) glDeleteTextures(1, &white_);
  // Back to 0 so that white() makes a new pixel if the cache is used after Clear().
  white_ = 0;
}
