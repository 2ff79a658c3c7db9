/*
 * Turns the widget trees of the UI canvases into one batch of pixel-space triangles and draws it
 * with GLES. Draw and DrawOnCamera empty the batch, set the screen size and walk their canvases;
 * the graphics that show append themselves in walk order, and Flush then uploads the whole batch
 * and issues the draw calls run by run. Depth testing is off, so the append order is the stacking
 * order. The scale, the screen size and the scratch mesh are shared state that holds only for the
 * canvas or graphic at hand.
 */
#include "engine/render/gl/UiRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderTargets.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/UiBatch.h"
#include "engine/render/gl/UiImageGeometry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ModelView.h"
#include "engine/ui/Outline.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/WidgetWalker.h"

namespace {

// Maps pixels to clip space: on a screen 1080 wide, x = 0 gives -1, 540 gives 0 and 1080 gives 1.
// Both spaces have y up, so nothing is flipped.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

// Labels not drawn for this many frames lose their cached layout.
constexpr uint64_t kLayoutKeepFrames = 120;

// A laid-out label with the inputs it was made from, which LayoutFor compares to tell whether the
// result still holds. Colour and position are left out, so a label that fades or moves keeps its
// layout.
struct LabelLayout {
  std::string text;
  int fontSize = 0;
  int alignment = 0;
  int raster = 0;
  Vector2 size{0.0f};
  TextLayout::Result result;
  uint64_t usedFrame = 0;
};

// The four copies an outline draws behind its graphic.
constexpr float kOutlineSigns[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

}  // namespace

struct UiRenderer::Impl {
  std::unique_ptr<Font> font;
  TextLayout layout;
  // Keyed by address, which is never followed: an entry may outlive its label until the sweep in
  // Draw, and a new label at the same address is still checked against the stored inputs.
  std::unordered_map<const Label*, LabelLayout> labels;
  UiBatch batch;
  UiImageGeometry::Mesh mesh;
  GlProgram program;
  int screenUniform = -1;
  GLuint vao = 0, vbo = 0, ibo = 0;
  bool glReady = false;
  bool glFailed = false;
  uint64_t frame = 0;
  int drawCalls = 0;

  // Per canvas while it is walked.
  float scale = 1.0f;
  Vector2 screen{0.0f};
  // Drawn pixels per screen pixel: 1 but for a replay shown in a window of another size.
  Vector2 toDrawn{1.0f};

  bool SetUpGl();
  void Walk(Canvas& canvas);
  void Visit(const WidgetWalker::Node& node);
  void DrawImage(const Image& image, const WidgetWalker::Node& node, const Matrix4x4& toPixels, const Outline* outline);
  void DrawModelView(const ModelView& view, const WidgetWalker::Node& node, const Matrix4x4& toPixels);
  void DrawLabel(const Label& label, const WidgetWalker::Node& node, const Matrix4x4& toPixels, const Outline* outline);
  const TextLayout::Result& LayoutFor(const Label& label, const Rect& rect, int raster);
  void Use(const TexturePtr& texture, const WidgetWalker::Node& node);
  // The clip of `node` in drawn pixels (all zero when it is not clipped).
  UiBatch::Scissor ScissorOf(const WidgetWalker::Node& node) const;
  void Flush(GlTextureCache& textures, const GlRenderTargets& targets);
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) { impl_->font = Font::LoadDefault(); }

// The names stay 0 until SetUpGl has built the program, so a renderer that never drew has none to
// delete; otherwise the GL context must still be current.
UiRenderer::~UiRenderer() {
  if (impl_->vao) glDeleteVertexArrays(1, &impl_->vao);
  if (impl_->vbo) glDeleteBuffers(1, &impl_->vbo);
  if (impl_->ibo) glDeleteBuffers(1, &impl_->ibo);
}

int UiRenderer::drawCalls() const { return impl_->drawCalls; }

bool UiRenderer::Impl::SetUpGl() {
  if (glReady) return true;
  if (glFailed) return false;
  if (!program.Build("ui", kVertex, kFragment)) {
    glFailed = true;  // logged by the program; the UI stays undrawn rather than spamming
    return false;
  }
  screenUniform = program.Uniform("uScreen");
  program.Use();
  glUniform1i(program.Uniform("uTexture"), 0);
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // With the vertex array bound, this binding is stored in it, so Flush need not bind the index
  // buffer again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  const auto stride = static_cast<GLsizei>(sizeof(UiBatch::Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiBatch::Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiBatch::Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(UiBatch::Vertex, rgba)));
  glBindVertexArray(0);
  glReady = true;
  return true;
}

void UiRenderer::Draw(int screenWidth, int screenHeight, GlTextureCache& textures, const GlRenderTargets& targets,
                      Vector2 toDrawn) {
  Impl& d = *impl_;
  d.drawCalls = 0;
  ++d.frame;
  d.batch.Clear();
  if (screenWidth <= 0 || screenHeight <= 0) return;
  EventSystem* events = EventSystem::Current();
  if (!events) return;
  d.screen = Vector2(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
  d.toDrawn = toDrawn;
  for (Canvas* canvas : events->CanvasesInDrawOrder()) d.Walk(*canvas);

  // Runs on every 120th frame. At frame 240 a layout last used in frame 119 is 121 frames old and
  // goes; one last used in frame 120 is exactly 120 old and stays until the sweep at 360.
  if (d.frame % kLayoutKeepFrames == 0) {
    std::erase_if(d.labels, [&](const auto& kv) { return d.frame - kv.second.usedFrame > kLayoutKeepFrames; });
  }
  // The empty test comes first, so the GL objects are made only once there is something to draw.
  if (d.batch.runs().empty() || !d.SetUpGl()) return;
  d.Flush(textures, targets);
}

// Shares the batch and the label cache with Draw but does not advance the frame count, so layouts
// used here are stamped with the number of the latest Draw.
void UiRenderer::DrawOnCamera(const Camera& camera, int width, int height, GlTextureCache& textures,
                              const GlRenderTargets& targets) {
  Impl& d = *impl_;
  d.drawCalls = 0;
  d.batch.Clear();
  EventSystem* events = EventSystem::Current();
  if (width <= 0 || height <= 0 || !events) return;
  const std::vector<Canvas*> canvases = events->CanvasesOnCamera(camera);
  if (canvases.empty()) return;
  d.screen = Vector2(static_cast<float>(width), static_cast<float>(height));
  // Draw may have left another ratio here; a picture is drawn at its own size.
  d.toDrawn = Vector2(1.0f);
  for (Canvas* canvas : canvases) d.Walk(*canvas);
  if (d.batch.runs().empty() || !d.SetUpGl()) return;
  d.Flush(textures, targets);
}

void UiRenderer::Impl::Walk(Canvas& canvas) {
  // Canvases can differ in reference size, so each gets its own scale. The test below also stops a
  // NaN, as Visit divides by this value.
  scale = Canvas::ScaleFor(screen, canvas.referenceResolution, canvas.matchWidthOrHeight);
  if (!(scale > 0)) return;
  WidgetWalker::Walk(canvas, [&](const WidgetWalker::Node& node) {
    // A group faded out hides its graphics; a group below that ignores it may still show.
    if (node.alpha > 0.0f) Visit(node);
    return true;
  });
}

// Goes over the components twice: first to find the outline, which may come after the graphic it
// belongs to, and then to draw in component order. With several enabled outlines the last one
// counts.
void UiRenderer::Impl::Visit(const WidgetWalker::Node& node) {
  const Outline* outline = nullptr;
  bool any = false;
  for (const auto& c : node.object->components()) {
    if (!c->enabled() || c->IsDestroying()) continue;
    if (auto* o = dynamic_cast<const Outline*>(c.get())) outline = o;
    if (dynamic_cast<const Graphic*>(c.get())) any = true;
  }
  if (!any) return;
  // Off the screen or outside its scroll view's window: nothing of it shows.
  const Rect bounds = RectTransform::Bounds(RectTransform::Corners(node.placement));
  // Bounds and clip are in canvas units, hence the division: 540 pixels at scale 0.5 are 1080
  // units.
  Rect visible(Vector2(0.0f), screen / scale);
  if (node.clipped) visible = Rect::Intersection(visible, node.clip);
  // How far the outline copies can reach past the graphic. A distance of (3, -2) gives 5, no less
  // than the shift's own length of about 3.6, so turning the widget does not outgrow it.
  const float rim = outline ? std::abs(outline->distance.x) + std::abs(outline->distance.y) : 0.0f;
  auto outside = [&](float margin) {
    const Rect grown(bounds.min() - Vector2(margin), bounds.size() + Vector2(2 * margin));
    return Rect::Intersection(grown, visible).empty();
  };

  const Matrix4x4 toPixels = glm::scale(Matrix4x4(1.0f), Vector3(scale, scale, 1.0f)) * node.placement.toCanvas;
  for (const auto& c : node.object->components()) {
    if (!c->enabled() || c->IsDestroying()) continue;
    if (auto* image = dynamic_cast<const Image*>(c.get())) {
      if (!outside(rim)) DrawImage(*image, node, toPixels, outline);
    } else if (auto* view = dynamic_cast<const ModelView*>(c.get())) {
      if (!outside(0.0f)) DrawModelView(*view, node, toPixels);
    } else if (auto* label = dynamic_cast<const Label*>(c.get())) {
      // Text may run a little past its rect; a row far down a long list is skipped all the same.
      if (!outside(rim + 2.0f * static_cast<float>(std::max(label->fontSize, 0)))) {
        DrawLabel(*label, node, toPixels, outline);
      }
    }
  }
}

UiBatch::Scissor UiRenderer::Impl::ScissorOf(const WidgetWalker::Node& node) const {
  UiBatch::Scissor scissor{0, 0, 0, 0};
  if (node.clipped) {
    const float sx = scale * toDrawn.x, sy = scale * toDrawn.y;
    // Rounded outwards to keep pixels the clip only partly covers: 10.3 to 20.2 becomes 10 to 21,
    // a width of 11. The size is held at 0 or more because glScissor rejects negative ones.
    const float x0 = std::floor(node.clip.xMin() * sx), y0 = std::floor(node.clip.yMin() * sy);
    const float x1 = std::ceil(node.clip.xMax() * sx), y1 = std::ceil(node.clip.yMax() * sy);
    scissor = {static_cast<int>(x0), static_cast<int>(y0), std::max(0, static_cast<int>(x1 - x0)),
               std::max(0, static_cast<int>(y1 - y0))};
  }
  return scissor;
}

void UiRenderer::Impl::Use(const TexturePtr& texture, const WidgetWalker::Node& node) {
  batch.Use(texture, node.clipped, ScissorOf(node));
}

void UiRenderer::Impl::DrawImage(const Image& image, const WidgetWalker::Node& node, const Matrix4x4& toPixels,
                                 const Outline* outline) {
  const float alpha = image.color.a * node.alpha;
  if (!(alpha > 0)) return;
  // Found, not made: a module added now would move the engine's list while it runs this frame's drawing.
  static const SpriteImage kNoSprite;
  SpriteAtlas* atlas = image.sprite.name.empty() ? nullptr : Engine::Current().FindModule<SpriteAtlas>();
  const SpriteImage& sprite = atlas ? atlas->Find(image.sprite.name) : kNoSprite;
  mesh.Clear();
  UiImageGeometry::Shape shape = UiImageGeometry::ShapeFor(image, sprite, node.placement.rect);
  TexturePtr texture = sprite.texture;
  if (!texture && font) {
    // A plain rect samples the font atlas's solid patch, so it batches with text.
    texture = font->pages().front();
    // ShapeFor leaves the borders at zero when there is no texture, so replacing the uv alone is
    // enough.
    shape.uv = font->solidUv();
  }
  UiImageGeometry::Build(shape, mesh);
  if (mesh.indices.empty()) return;
  // Must come before the Add calls, as it sets what they draw with. The outline copies and the
  // image share it, so they stay in one run.
  Use(texture, node);
  // The copies go in first and so end up behind. Their alpha follows the graphic's: an outline at
  // 0.5 on an image at 0.8 in a group at 0.5 gives 0.2.
  if (outline) {
    Color c = outline->color;
    c.a *= alpha;
    for (const auto& s : kOutlineSigns) {
      batch.Add(mesh, toPixels, c, Vector2(s[0] * outline->distance.x, s[1] * outline->distance.y));
    }
  }
  batch.Add(mesh, toPixels, Color(image.color.r, image.color.g, image.color.b, alpha));
}

void UiRenderer::Impl::DrawModelView(const ModelView& view, const WidgetWalker::Node& node, const Matrix4x4& toPixels) {
  const float alpha = view.color.a * node.alpha;
  if (!view.picture() || !(alpha > 0)) return;
  // The batch keeps a bare pointer, so the picture must live until Flush has run.
  batch.UsePicture(view.picture().get(), node.clipped, ScissorOf(node));
  mesh.Clear();
  mesh.AddQuad(node.placement.rect, Rect(Vector2(0.0f), Vector2(1.0f)));
  batch.Add(mesh, toPixels, Color(view.color.r, view.color.g, view.color.b, alpha));
}

// Needs a loaded font and a positive font size, both checked by DrawLabel; a fresh entry has size
// 0 and therefore misses. The returned reference survives later inserts into the map, but not the
// sweep in Draw.
const TextLayout::Result& UiRenderer::Impl::LayoutFor(const Label& label, const Rect& rect, int raster) {
  LabelLayout& entry = labels[&label];
  entry.usedFrame = frame;
  const int alignment = static_cast<int>(label.alignment);
  if (entry.raster == raster && entry.fontSize == label.fontSize && entry.alignment == alignment &&
      entry.size == rect.size() && entry.text == label.text) {
    return entry.result;
  }
  entry.text = label.text;
  entry.fontSize = label.fontSize;
  entry.alignment = alignment;
  entry.raster = raster;
  entry.size = rect.size();
  TextLayout::Settings s;
  s.size = static_cast<float>(label.fontSize);
  s.width = rect.width;
  s.height = rect.height;
  s.horizontal = label.horizontalAlignment();
  s.vertical = label.verticalAlignment();
  s.rasterPixels = raster;
  layout.Run(*font, label.text, s, entry.result);
  return entry.result;
}

void UiRenderer::Impl::DrawLabel(const Label& label, const WidgetWalker::Node& node, const Matrix4x4& toPixels,
                                 const Outline* outline) {
  if (!font || label.text.empty() || label.fontSize <= 0) return;
  const float alpha = label.color.a * node.alpha;
  if (!(alpha > 0)) return;
  const Rect& rect = node.placement.rect;
  const float pixels = static_cast<float>(label.fontSize) * scale;
  const int raster = Font::RasterSize(pixels);
  const TextLayout::Result& text = LayoutFor(label, rect, raster);
  if (text.quads.empty()) return;

  const Matrix4x4& m = toPixels;
  // Unturned and unscaled: each glyph lands on whole pixels at its raster size, so it stays sharp.
  const float tolerance = 1e-4f * scale;
  // glm indexes by column first: the first two terms are rotation or shear, the last two the axis
  // scales. Those must equal the canvas scale, so a widget with a scale or mirroring of its own is
  // not snapped.
  const bool snap = std::abs(m[0][1]) < tolerance && std::abs(m[1][0]) < tolerance &&
                    std::abs(m[0][0] - scale) < tolerance && std::abs(m[1][1] - scale) < tolerance;
  const bool rasterExact = std::abs(pixels - static_cast<float>(raster)) < 0.5f;

  // Appends the whole text once in one colour. The page starts at -1, which matches no glyph, so
  // the first one sets the texture.
  auto emit = [&](const Color& color, Vector2 shift) {
    int page = -1;
    for (const auto& q : text.quads) {
      if (q.page != page) {
        page = q.page;
        Use(font->pages()[page], node);
      }
      const Vector2 local = rect.min() + q.rect.min() + shift;
      if (snap) {
        Vector2 p(m[0][0] * local.x + m[3][0], m[1][1] * local.y + m[3][1]);
        p = glm::round(p);
        // The uv span times the page size is the glyph's size in texels, so this puts one texel on
        // one pixel. If the raster size is half a pixel or more off the wanted size, the laid-out
        // size is scaled instead.
        const Vector2 size = rasterExact ? q.uv.size() * static_cast<float>(Font::kPageSize) : q.rect.size() * scale;
        batch.AddPixelQuad(Rect(p, size), q.uv, color);
      } else {
        mesh.Clear();
        mesh.AddQuad(Rect(local, q.rect.size()), q.uv);
        batch.Add(mesh, m, color);
      }
    }
  };
  if (outline) {
    Color c = outline->color;
    c.a *= alpha;
    // All four copies of the whole text precede the text itself, so one letter's outline cannot
    // cover its neighbour.
    for (const auto& s : kOutlineSigns) emit(c, Vector2(s[0] * outline->distance.x, s[1] * outline->distance.y));
  }
  emit(Color(label.color.r, label.color.g, label.color.b, alpha), Vector2(0.0f));
}

void UiRenderer::Impl::Flush(GlTextureCache& textures, const GlRenderTargets& targets) {
  const auto& vertices = batch.vertices();
  const auto& indices = batch.indices();
  // Textures first: an upload binds its own texture.
  for (const auto& run : batch.runs()) {
    if (!run.picture) textures.Get(run.texture);
  }

  glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour blends by straight alpha, while the alpha channel adds up coverage: 0.5 over 0.5 gives
  // 0.5 + 0.5 * 0.5 = 0.75. With GL_SRC_ALPHA there too it would be 0.5, and a camera's picture
  // would lose opacity under the UI.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program.Use();
  glUniform2f(screenUniform, screen.x, screen.y);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiBatch::Vertex)), vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  // Relies on the scissor test being off on entry; after that it is switched only when a run
  // differs from the one before.
  bool scissorOn = false;
  for (const auto& run : batch.runs()) {
    if (run.clipped) {
      if (!scissorOn) glEnable(GL_SCISSOR_TEST);
      scissorOn = true;
      glScissor(run.scissor[0], run.scissor[1], run.scissor[2], run.scissor[3]);
    } else if (scissorOn) {
      glDisable(GL_SCISSOR_TEST);
      scissorOn = false;
    }
    const unsigned texture = run.picture ? targets.ColorOf(*run.picture) : textures.Get(run.texture);
    if (!texture) continue;  // a picture not drawn yet
    glBindTexture(GL_TEXTURE_2D, texture);
    // The last argument is an offset in bytes: a run starting at index 6 begins at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(run.firstIndex) * sizeof(uint32_t)));
    ++drawCalls;
  }
  // The scissor test and the depth mask also limit glClear, so both are put back for whatever
  // clears next.
  if (scissorOn) glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}
