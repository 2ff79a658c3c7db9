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
  void SceneUnloading(Scene& scene) override;

  // Draws one camera now (Camera::Render).
  void RenderCamera(Camera& camera);
  // The pixels last drawn into a render texture.
  void ReadPixels(const RenderTexture& target, Texture& out);
  // The frame just drawn on the screen, bottom row first.
  Texture ReadScreen();

  struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int batches = 0;
  };
  const FrameStats& lastFrame() const { return lastFrame_; }

  // Writes an RGBA picture (bottom row first) as a PNG; false with a logged error when it cannot.
  static bool WritePng(const std::filesystem::path& file, const Texture& picture);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  FrameStats lastFrame_;
};
