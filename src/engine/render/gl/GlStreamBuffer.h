#pragma once

#include <cstddef>

// A GL array buffer refilled every draw pass (instance data). It grows as
// needed and is orphaned on each upload, so the driver never waits for the
// GPU to finish with last pass's contents.
class GlStreamBuffer {
 public:
  GlStreamBuffer() = default;
  ~GlStreamBuffer();
  GlStreamBuffer(const GlStreamBuffer&) = delete;
  GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

  // Leaves the buffer bound to GL_ARRAY_BUFFER.
  void Upload(const void* data, size_t bytes);
  void Bind() const;
  unsigned name() const { return buffer_; }

 private:
  unsigned buffer_ = 0;
  size_t capacity_ = 0;
};
