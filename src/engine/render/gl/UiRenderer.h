#pragma once

#include <memory>

#include "engine/core/MathTypes.h"

class Camera;
class GlRenderTargets;
class GlTextureCache;

// Draws the root canvases over the 3D view, in EventSystem draw order: images
// (sprites, nine-slice, fills), labels, outlines, group alpha and scroll-view
// clips. Quads are batched; a batch breaks only on a texture or clip change.
// Needs a current GL context; the Renderer owns one and calls Draw once a frame.
class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // `targets` holds the pictures of the 3D views (ModelView) drawn this
  // frame. `toDrawn`: drawn pixels per screen pixel, for the clips (a replay
  // shown in a window of another size than the recorded screen).
  void Draw(int screenWidth, int screenHeight, GlTextureCache& textures, const GlRenderTargets& targets,
            Vector2 toDrawn = Vector2(1.0f));
  // The canvases given `camera` as their worldCamera, over a picture of that
  // size, into whatever framebuffer is bound (the camera's, after its view).
  void DrawOnCamera(const Camera& camera, int width, int height, GlTextureCache& textures,
                    const GlRenderTargets& targets);
  // Draw calls made by the last Draw.
  int drawCalls() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
