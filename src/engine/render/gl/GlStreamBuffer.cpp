/*
 * Refills one GL buffer, keeping its name while replacing its storage on each upload.
 */
#include "engine/render/gl/GlStreamBuffer.h"

#include <GLES3/gl3.h>

GlStreamBuffer::~GlStreamBuffer() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

void GlStreamBuffer::Bind() const { glBindBuffer(GL_ARRAY_BUFFER, buffer_); }

void GlStreamBuffer::Upload(const void* data, size_t bytes) {
  if (!buffer_) glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Growing to fit 4000 bytes reserves 4000 + 2000 + 1024 = 7024, leaving room for later uploads.
  if (bytes > capacity_) capacity_ = bytes + bytes / 2 + 1024;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}
