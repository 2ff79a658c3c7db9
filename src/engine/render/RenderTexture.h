#pragma once

#include <memory>

#include "engine/render/Texture.h"

// A picture a camera draws into instead of the screen. The renderer keeps
// the GL side; ReadPixels copies the last drawing back into main memory
// (an empty texture when no GL renderer runs).
class RenderTexture {
 public:
  RenderTexture(int width, int height) : width_(width), height_(height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  // Samples per pixel on the edges, as the window has them (0 or 1: none);
  // the driver's limit caps it.
  int antiAliasing = 4;
  Texture ReadPixels() const;

 private:
  int width_;
  int height_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;
