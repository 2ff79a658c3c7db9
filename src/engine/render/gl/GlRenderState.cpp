/*
 * Remembers GL switches and issues only the calls that change something. Each setter first runs
 * Reset() if the remembered state is unknown, so its comparisons start from values GL really has.
 * Reset() also fixes the culled face, scissor and stencil tests and colour mask, which the setters
 * do not touch.
 */
#include "engine/render/gl/GlRenderState.h"

#include <GLES3/gl3.h>

namespace {

// Switches a GL capability only when it differs from what `known` says it is.
void Toggle(GLenum capability, bool on, bool& known) {
  if (on == known) return;
  if (on) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
  known = on;
}

}  // namespace

void GlRenderState::Reset() {
  // Puts GL in the state the fields say, so later calls can compare.
  glDisable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ZERO);
  blend_ = false;
  src_ = GL_ONE;
  dst_ = GL_ZERO;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  depthTest_ = depthWrite_ = true;
  glDisable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  cull_ = mirrored_ = false;
  glDisable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(0.0f, 0.0f);
  offset_ = false;
  factor_ = units_ = 0.0f;
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  known_ = true;
}

void GlRenderState::SetBlend(bool on, unsigned src, unsigned dst) {
  if (!known_) Reset();
  Toggle(GL_BLEND, on, blend_);
  // Factors passed while blending is off are neither sent nor remembered, so src_ and dst_ keep
  // matching what GL holds.
  if (on && (src != src_ || dst != dst_)) {
    glBlendFunc(src, dst);
    src_ = src;
    dst_ = dst;
  }
}

void GlRenderState::SetDepth(bool test, bool write) {
  if (!known_) Reset();
  Toggle(GL_DEPTH_TEST, test, depthTest_);
  if (write != depthWrite_) {
    glDepthMask(write ? GL_TRUE : GL_FALSE);
    depthWrite_ = write;
  }
}

void GlRenderState::SetCull(bool on, bool mirrored) {
  if (!known_) Reset();
  Toggle(GL_CULL_FACE, on, cull_);
  // Updated even with culling off, because the winding also decides gl_FrontFacing in shaders.
  if (mirrored != mirrored_) {
    glFrontFace(mirrored ? GL_CW : GL_CCW);
    mirrored_ = mirrored;
  }
}

void GlRenderState::SetPolygonOffset(bool on, float factor, float units) {
  if (!known_) Reset();
  Toggle(GL_POLYGON_OFFSET_FILL, on, offset_);
  // As with the blend factors, values given with the offset off are ignored until a call turns it
  // on.
  if (on && (factor != factor_ || units != units_)) {
    glPolygonOffset(factor, units);
    factor_ = factor;
    units_ = units;
  }
}
