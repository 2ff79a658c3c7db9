/*
 * Keeps one framebuffer per RenderTexture, keyed by address: Get makes or reuses it, Find only
 * looks it up, Collect and Clear delete. The weak owner tells a live target from a dead one, which
 * the raw key alone cannot. Making and deleting need the GL context to be current.
 */
#include "engine/render/GlRenderTargets.h"

#include <GLES3/gl3.h>

#include <string>

#include "engine/core/Log.h"

GlRenderTargets::~GlRenderTargets() { Clear(); }

unsigned GlRenderTargets::Get(const RenderTexturePtr& target) {
  if (!target || target->width() <= 0 || target->height() <= 0) return 0;
  Entry& e = entries_[target.get()];
  // An expired owner here means a new RenderTexture sits at a dead one's address. That, or a size
  // change such as 256x256 to 512x512, drops the old objects and falls through to build new ones.
  if (e.framebuffer && (e.owner.expired() || e.width != target->width() || e.height != target->height())) {
    Free(e);
  }
  e.owner = target;
  if (e.framebuffer) return e.framebuffer;
  e.width = target->width();
  e.height = target->height();
  glGenTextures(1, &e.color);
  glBindTexture(GL_TEXTURE_2D, e.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e.width, e.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Only level 0 exists, and GL's default minifying filter expects mipmaps, so without this the
  // texture would be incomplete when sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &e.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, e.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, e.width, e.height);
  glGenFramebuffers(1, &e.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, e.depth);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("render texture " + std::to_string(e.width) + "x" + std::to_string(e.height) +
               ": framebuffer incomplete (status " + std::to_string(status) + ")");
    // Free has to come before the erase, because e refers into the map.
    Free(e);
    entries_.erase(target.get());
    return 0;
  }
  return e.framebuffer;
}

unsigned GlRenderTargets::Find(const RenderTexture& target) const {
  auto it = entries_.find(&target);
  if (it == entries_.end() || it->second.owner.expired()) return 0;
  return it->second.framebuffer;
}

void GlRenderTargets::Free(Entry& e) {
  if (e.framebuffer) glDeleteFramebuffers(1, &e.framebuffer);
  if (e.color) glDeleteTextures(1, &e.color);
  if (e.depth) glDeleteRenderbuffers(1, &e.depth);
  // Zeroed names make Get rebuild the entry instead of returning a deleted framebuffer.
  e.framebuffer = e.color = e.depth = 0;
}

void GlRenderTargets::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      Free(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlRenderTargets::Clear() {
  for (auto& [key, e] : entries_) Free(e);
  entries_.clear();
}
