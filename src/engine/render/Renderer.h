#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/EngineModule.h"
#include "engine/render/Texture.h"

class Camera;
class RenderTexture;

// The OpenGL ES 3.0 renderer: draws every enabled camera of the RenderWorld
// (lit meshes, blob shadows, particles), then the UI canvases on top, in the
// engine's Render phase. Made by the program once a GL context is current on
// the platform; headless runs have none and draw nothing. No GL type leaves
// engine/render.
class Renderer : public EngineModule {
 public:
  Renderer();
  ~Renderer() override;

  void Render() override;
  // Off: frames are not drawn as they go, only when read (ReadScreen), for
  // runs that picture a few moments of a long game.
  bool drawEachFrame = true;
  bool Draws() const override { return active(); }

  // Draws one camera now (Camera::Render).
  void RenderCamera(Camera& camera);
  // The pixels last drawn into a render texture.
  void ReadPixels(const RenderTexture& target, Texture& out);
  // The frame just drawn on the screen, bottom row first (drawn once more
  // without showing it, since a shown frame cannot be read back).
  Texture ReadScreen();
  // False when no GL context was current at construction (nothing is drawn).
  bool active() const { return impl_ != nullptr; }

  // drawCalls: every GL draw (meshes, shadows, particles, UI); batches: the
  // draws among them that carried more than one object.
  struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int batches = 0;
    // One draw of `instances` copies of a shape of `trianglesEach` triangles.
    void CountDraw(int instances, int trianglesEach) {
      ++drawCalls;
      if (instances > 1) ++batches;
      triangles += trianglesEach * instances;
    }
  };
  const FrameStats& lastFrame() const { return lastFrame_; }

  // Writes an RGBA picture (bottom row first) as a PNG; false with a logged error when it cannot.
  static bool WritePng(const std::filesystem::path& file, const Texture& picture);

 private:
  void DrawFrame();

  struct Impl;
  std::unique_ptr<Impl> impl_;
  FrameStats lastFrame_;
};
