#pragma once

#include <cstddef>

#include "engine/render/Renderer.h"
#include "engine/render/gl/GlStreamBuffer.h"

// A unit quad (corners -1..1 at attribute 0) drawn once per instance, each
// instance a run of vec4s at attributes 1..n: the shape behind the blob
// shadows and the particles.
class GlInstancedQuads {
 public:
  // `vec4s` per instance of `stride` bytes.
  GlInstancedQuads(int vec4s, size_t stride);
  ~GlInstancedQuads();
  GlInstancedQuads(const GlInstancedQuads&) = delete;
  GlInstancedQuads& operator=(const GlInstancedQuads&) = delete;

  // Uploads `count` instances and draws them in one call, counted in `stats`.
  // The caller has the program and render state set.
  void Draw(const void* instances, size_t count, Renderer::FrameStats& stats);

 private:
  size_t stride_;
  unsigned vao_ = 0, quad_ = 0;
  GlStreamBuffer instanceBuffer_;
};
