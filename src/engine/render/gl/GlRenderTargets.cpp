/*
 * Builds and keeps the framebuffers behind render textures, keyed by address. Get() reuses an
 * entry while its owner, size and requested sample count still match, and otherwise has Make()
 * build it anew. With antialiasing, drawing goes to the multisampled framebuffer, and Resolve()
 * must run before the colour texture shows the new picture. Get() returns a name without binding
 * it, so the caller binds it before drawing.
 */
#include "engine/render/gl/GlRenderTargets.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace {

bool Complete(unsigned framebuffer, const char* what, int width, int height) {
  // Leaves framebuffer 0 bound whether or not the check succeeds.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  Log::Error(std::string("render texture ") + std::to_string(width) + "x" + std::to_string(height) + ": " + what +
             " framebuffer incomplete (status " + std::to_string(status) + ")");
  return false;
}

}  // namespace

GlRenderTargets::~GlRenderTargets() { Clear(); }

unsigned GlRenderTargets::Get(const RenderTexturePtr& target) {
  if (!target || target->width() <= 0 || target->height() <= 0) return 0;
  Entry& e = entries_[target.get()];
  // Clamped before it is compared and stored, so a request of 64 counts as 16 each time and does
  // not force a rebuild on every call.
  const int asked = std::clamp(target->antiAliasing, 0, 16);
  if (e.framebuffer &&
      (e.owner.expired() || e.width != target->width() || e.height != target->height() || e.asked != asked)) {
    Free(e);
  }
  e.owner = target;
  if (!e.framebuffer) {
    e.width = target->width();
    e.height = target->height();
    e.asked = asked;
    if (!Make(e)) {
      Free(e);
      // No half-made entry stays behind, so the next Get() starts again from nothing.
      entries_.erase(target.get());
      return 0;
    }
  }
  return e.multisampled ? e.multisampled : e.framebuffer;
}

bool GlRenderTargets::Make(Entry& e) {
  // The limit is asked for once, at the first Make(), when a GL context is in use; -1 means not
  // asked yet.
  if (maxSamples_ < 0) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    maxSamples_ = std::max(0, static_cast<int>(most));
  }
  // Asking for 8 with a limit of 4 gives 4 samples; asking for 1 gives 0, the single-sampled path.
  e.samples = e.asked > 1 ? std::min(e.asked, maxSamples_) : 0;
  if (e.samples <= 1) e.samples = 0;

  glGenTextures(1, &e.color);
  glBindTexture(GL_TEXTURE_2D, e.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e.width, e.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // GL's default minifying filter expects mipmaps; with only level 0 present the texture would be
  // incomplete when sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &e.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.color, 0);
  // When multisampled, depth lives in msDepth and Resolve() copies colour only, so this
  // framebuffer needs no depth of its own.
  if (!e.samples) {
    glGenRenderbuffers(1, &e.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, e.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, e.width, e.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, e.depth);
  }
  if (!Complete(e.framebuffer, "colour", e.width, e.height)) return false;
  if (!e.samples) return true;

  glGenRenderbuffers(1, &e.msColor);
  glBindRenderbuffer(GL_RENDERBUFFER, e.msColor);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, e.samples, GL_RGBA8, e.width, e.height);
  glGenRenderbuffers(1, &e.msDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, e.msDepth);
  // Takes the same sample count as the colour buffer, since attachments with differing counts make
  // the framebuffer incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, e.samples, GL_DEPTH24_STENCIL8, e.width, e.height);
  glGenFramebuffers(1, &e.multisampled);
  glBindFramebuffer(GL_FRAMEBUFFER, e.multisampled);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, e.msColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, e.msDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  if (Complete(e.multisampled, "multisampled", e.width, e.height)) return true;
  // Drawn single-sampled rather than not at all.
  Log::Warning("render texture drawn without antialiasing");
  // Free() clears the names but keeps the size. With asked at 0 the nested Make() chooses 0
  // samples and returns before the multisampled part, so it cannot come back here. The original
  // request is then restored, so that Get() finds it unchanged.
  const int asked = e.asked;
  Free(e);
  e.asked = 0;
  const bool made = Make(e);
  e.asked = asked;  // not tried again every frame
  return made;
}

void GlRenderTargets::Resolve(const RenderTexture& target) {
  // Single-sampled targets were drawn straight into their texture and have nothing to copy.
  auto it = entries_.find(&target);
  if (it == entries_.end() || !it->second.multisampled) return;
  const Entry& e = it->second;
  // Blits honour the scissor box and the colour mask; the passes leave both open.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, e.multisampled);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, e.framebuffer);
  // GLES 3 resolves multisampled colour only between equal rectangles and matching formats; both
  // sides are RGBA8 at the entry's size.
  glBlitFramebuffer(0, 0, e.width, e.height, 0, 0, e.width, e.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // The samples stay: a camera that does not clear draws over them next time.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

unsigned GlRenderTargets::Find(const RenderTexture& target) const {
  auto it = entries_.find(&target);
  // An expired owner means the entry was made for an earlier texture at this address, so its
  // picture is not this target's.
  if (it == entries_.end() || it->second.owner.expired()) return 0;
  return it->second.framebuffer;
}

unsigned GlRenderTargets::ColorOf(const RenderTexture& target) const {
  auto it = entries_.find(&target);
  if (it == entries_.end() || it->second.owner.expired()) return 0;
  return it->second.color;
}

int GlRenderTargets::SamplesOf(const RenderTexture& target) const {
  auto it = entries_.find(&target);
  return it == entries_.end() ? 0 : it->second.samples;
}

void GlRenderTargets::Delete(const Entry& e) {
  const unsigned framebuffers[] = {e.framebuffer, e.multisampled};
  const unsigned renderbuffers[] = {e.depth, e.msColor, e.msDepth};
  // GL skips names of 0, so entries that Make() left partly built can be deleted the same way.
  glDeleteFramebuffers(2, framebuffers);
  glDeleteRenderbuffers(3, renderbuffers);
  if (e.color) glDeleteTextures(1, &e.color);
}

// Keeps width, height, asked and owner; the retry in Make() relies on the size surviving.
void GlRenderTargets::Free(Entry& e) {
  Delete(e);
  e.framebuffer = e.color = e.depth = 0;
  e.multisampled = e.msColor = e.msDepth = 0;
  e.samples = 0;
}

void GlRenderTargets::Collect() {
  std::erase_if(entries_, [](const auto& item) {
    if (!item.second.owner.expired()) return false;
    Delete(item.second);
    return true;
  });
}

void GlRenderTargets::Clear() {
  for (const auto& [key, e] : entries_) Delete(e);
  entries_.clear();
}
