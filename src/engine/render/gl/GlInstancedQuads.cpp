/*
 * Records a two-triangle quad and a per-instance vec4 layout in one vertex array, then streams
 * fresh instance data for each draw.
 */
#include "engine/render/gl/GlInstancedQuads.h"

#include <GLES3/gl3.h>

namespace {
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }
}  // namespace

GlInstancedQuads::GlInstancedQuads(int vec4s, size_t stride) : stride_(stride) {
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &quad_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  // Uploading nothing still creates the buffer and leaves it bound to GL_ARRAY_BUFFER, where the
  // attribute pointers below pick it up.
  instanceBuffer_.Upload(nullptr, 0);
  for (int i = 0; i < vec4s; ++i) {
    glEnableVertexAttribArray(1 + i);
    // For i = 2 this is location 3, starting 32 bytes into the instance; three vec4s therefore
    // need a stride of at least 48.
    glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), Offset(i * 16));
    glVertexAttribDivisor(1 + i, 1);
  }
  glBindVertexArray(0);
}

GlInstancedQuads::~GlInstancedQuads() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (quad_) glDeleteBuffers(1, &quad_);
}

void GlInstancedQuads::Draw(const void* instances, size_t count, Renderer::FrameStats& stats) {
  if (count == 0) return;
  // The vertex array points at this buffer's name, which an upload keeps.
  instanceBuffer_.Upload(instances, count * stride_);
  glBindVertexArray(vao_);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(count));
  glBindVertexArray(0);
  stats.CountDraw(static_cast<int>(count), 2);
}
