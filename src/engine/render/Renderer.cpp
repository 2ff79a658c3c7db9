#include "engine/render/Renderer.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/BlobShadowPass.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlRenderState.h"
#include "engine/render/gl/GlRenderTargets.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/MeshPass.h"
#include "engine/render/gl/ParticlePass.h"
#include "engine/render/gl/RenderView.h"
#include "engine/render/gl/SceneLight.h"
#include "engine/render/gl/UiRenderer.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

struct Renderer::Impl {
  GlTextureCache textures;
  GlMeshCache meshes;
  GlRenderTargets targets;
  GlRenderState state;
  MeshPass meshPass;
  BlobShadowPass shadows;
  ParticlePass particles;
  UiRenderer ui;
  std::vector<Camera*> cameras;
  FrameStats frame;
  bool inFrame = false;
  // One fence per shown frame, oldest first. Nothing else makes the CPU wait
  // for the GPU, so without them a driver that queues (Mesa's offscreen
  // rasteriser) piles up frames, and their memory, without end.
  std::deque<GLsync> inFlight;

  ~Impl() {
    for (GLsync fence : inFlight) glDeleteSync(fence);
  }
  // Marks the end of the frame just issued, then waits until the GPU is
  // done with the one kMaxFramesInFlight frames back.
  void EndFrame() {
    if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) inFlight.push_back(fence);
    while (inFlight.size() > kMaxFramesInFlight) {
      GLsync oldest = inFlight.front();
      inFlight.pop_front();
      // The wait flushes, so it never stalls on commands not yet sent; a second at most, then on.
      glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
      glDeleteSync(oldest);
    }
  }
  static constexpr size_t kMaxFramesInFlight = 2;
};

Renderer::Renderer() {
  // Checked before Impl is made, because its passes build their shaders in their constructors and
  // need a context for that.
  if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
    Log::Error("renderer: no current GL context; nothing will be drawn");
    return;
  }
  impl_ = std::make_unique<Impl>();
  // Only logged: impl_ is kept, and ParticlePass, for one, skips its own drawing when its program
  // is not valid.
  if (!impl_->meshPass.valid() || !impl_->shadows.valid() || !impl_->particles.valid()) {
    Log::Error("renderer: a shader did not build; see the errors above");
  }
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  Log::Info(std::string("renderer: ") + (version ? version : "?") + " on " + (device ? device : "?") +
            (samples > 1 ? ", " + std::to_string(samples) + "x multisampling" : ", no multisampling"));
}

Renderer::~Renderer() = default;

namespace {

glm::ivec2 ScreenSize() {
  Platform* p = Platform::Current();
  glm::ivec2 size = p ? p->ScreenSize() : glm::ivec2(0);
  // Without a platform, or with a zero-sized window, the screen counts as 1x1, so viewports and
  // aspect ratios stay usable.
  return glm::max(size, glm::ivec2(1));
}

// The pixels drawn into: the screen's, but for a replay in a window of its own size.
glm::ivec2 DrawableSize() {
  Platform* p = Platform::Current();
  glm::ivec2 size = p ? p->DrawableSize() : glm::ivec2(0);
  return glm::max(size, glm::ivec2(1));
}

// The framebuffer's pixels into `out`, bottom row first.
void ReadFramebuffer(unsigned framebuffer, int width, int height, Texture& out) {
  out.Resize(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // At four bytes a pixel each row is already a multiple of 4, so no padding is added: a row of 3
  // pixels takes 12 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels().data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  out.Apply();
}

}  // namespace

// Draws one camera into its target (or the screen) with the stats of `impl_->frame`.
void Renderer::RenderCamera(Camera& camera) {
  if (!impl_) return;
  Impl& r = *impl_;
  const bool alone = !r.inFrame;
  if (alone) r.frame = {};
  unsigned framebuffer = 0;
  int width = 0, height = 0;
  if (camera.targetTexture) {
    framebuffer = r.targets.Get(camera.targetTexture);
    if (!framebuffer) return;
    width = camera.targetTexture->width();
    height = camera.targetTexture->height();
  } else {
    const glm::ivec2 size = DrawableSize();
    width = size.x;
    height = size.y;
  }
  r.state.Invalidate();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  r.state.SetDepth(true, true);  // the depth clear needs the mask on
  r.state.SetBlend(false);
  if (camera.clearFlags == CameraClearFlags::SolidColor) {
    const Color& c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else if (camera.clearFlags == CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }

  const RenderView view = RenderView::Of(camera, width, height);
  const SceneLight light = SceneLight::FromWorld();
  r.meshPass.Collect(view, r.meshes, r.textures);
  r.meshPass.DrawOpaque(view, light, r.state, r.frame);
  r.shadows.Draw(view, light, r.state, r.frame);
  r.particles.Draw(view, light, r.state, r.frame);
  r.meshPass.DrawTransparent(view, light, r.state, r.frame);
  if (framebuffer) {
    // Canvases burnt into this picture (never the screen's UI).
    r.ui.DrawOnCamera(camera, width, height, r.textures, r.targets);
    r.frame.drawCalls += r.ui.drawCalls();
    r.state.Invalidate();
  }
  r.state.SetDepth(true, true);
  r.state.SetBlend(false);
  if (framebuffer) {
    r.targets.Resolve(*camera.targetTexture);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  if (alone) lastFrame_ = r.frame;
}

void Renderer::DrawFrame() {
  Impl& r = *impl_;
  r.frame = {};
  r.inFrame = true;
  r.textures.Collect();
  r.meshes.Collect();
  r.targets.Collect();

  r.cameras.clear();
  for (Camera* c : RenderWorld::Current().cameras()) {
    if (c->isActiveAndEnabled()) r.cameras.push_back(c);
  }
  std::stable_sort(r.cameras.begin(), r.cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

  // Without a screen camera that clears, the screen would show last frame's leftovers.
  const glm::ivec2 screen = ScreenSize();
  const glm::ivec2 drawable = DrawableSize();
  const Camera* firstOnScreen = nullptr;
  for (const Camera* c : r.cameras) {
    if (!c->targetTexture) {
      firstOnScreen = c;
      break;
    }
  }
  if (!firstOnScreen || firstOnScreen->clearFlags != CameraClearFlags::SolidColor) {
    r.state.Invalidate();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.x, drawable.y);
    r.state.SetDepth(true, true);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  for (Camera* c : r.cameras) RenderCamera(*c);

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawable.x, drawable.y);
  r.ui.Draw(screen.x, screen.y, r.textures, r.targets, glm::vec2(drawable) / glm::vec2(screen));
  r.frame.drawCalls += r.ui.drawCalls();
  r.state.Invalidate();
  r.inFrame = false;
  lastFrame_ = r.frame;
}

void Renderer::Render() {
  if (!impl_ || !drawEachFrame) return;
  DrawFrame();
  if (Platform* p = Platform::Current()) p->Present();
  impl_->EndFrame();
}

// A target that has no framebuffer gives an empty picture; without a GL context `out` is left as
// it was.
void Renderer::ReadPixels(const RenderTexture& target, Texture& out) {
  if (!impl_) return;
  const unsigned framebuffer = impl_->targets.Find(target);
  if (!framebuffer) {
    out.Resize(0, 0);
    return;
  }
  ReadFramebuffer(framebuffer, target.width(), target.height(), out);
}

Texture Renderer::ReadScreen() {
  Texture out;
  if (!impl_) return out;
  // After a swap the back buffer holds nothing we can trust, so the frame is
  // drawn again (same objects, same state) and read before anything shows it.
  DrawFrame();
  const glm::ivec2 size = DrawableSize();
  ReadFramebuffer(0, size.x, size.y, out);
  return out;
}

bool Renderer::WritePng(const std::filesystem::path& file, const Texture& picture) {
  const int w = picture.width(), h = picture.height();
  if (w <= 0 || h <= 0 || picture.pixels().size() < static_cast<size_t>(w) * h * 4) {
    Log::Error("cannot write " + file.string() + ": the picture is empty (" + std::to_string(w) + "x" +
               std::to_string(h) + ")");
    return false;
  }
  // PNG rows run from the top; the picture's from the bottom.
  std::vector<uint8_t> flipped(static_cast<size_t>(w) * h * 4);
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    std::copy_n(&picture.pixels()[static_cast<size_t>(h - 1 - y) * row], row, &flipped[static_cast<size_t>(y) * row]);
  }
  std::vector<uint8_t> encoded;
  auto sink = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  if (!stbi_write_png_to_func(sink, &encoded, w, h, 4, flipped.data(), static_cast<int>(row)) || encoded.empty()) {
    Log::Error("cannot write " + file.string() + ": PNG encoding failed");
    return false;
  }
  // Only a picture file is ever replaced: a folder, a device or a FIFO at
  // the path is refused. A link to a file is followed, so the link stays.
  std::filesystem::path target = file;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(target, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    Log::Error("cannot write " + file.string() + ": something that is not a file is at that path");
    return false;
  }
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(target, error))) {
    target = std::filesystem::canonical(target, error);
    if (error) {
      Log::Error("cannot write " + file.string() + ": " + error.message());
      return false;
    }
  }
  // Written beside the target under a name of its own and moved over it, so
  // a failed write leaves any old file whole.
  std::string pattern = target.string() + ".tmp-XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    Log::Error("cannot write " + file.string() + ": the folder is missing or not writable");
    return false;
  }
  const std::filesystem::path temporary = pattern;
  size_t written = 0;
  while (written < encoded.size()) {
    const ssize_t n = ::write(fd, encoded.data() + written, encoded.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  const bool whole = written == encoded.size() && ::fchmod(fd, 0644) == 0;
  if (::close(fd) != 0 || !whole) {
    std::filesystem::remove(temporary, error);
    Log::Error("cannot write " + file.string() + ": the disk refused the picture");
    return false;
  }
  std::filesystem::rename(temporary, target, error);
  if (error) {
    const std::string why = error.message();
    std::filesystem::remove(temporary, error);
    Log::Error("cannot write " + file.string() + ": " + why);
    return false;
  }
  return true;
}
