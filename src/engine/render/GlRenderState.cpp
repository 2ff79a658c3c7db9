/*
 * Mirrors GL's blend, depth, culling and polygon offset state in fields, so a setter calls GL only
 * when the requested value differs from the last one sent. While known_ is false, a setter first
 * runs Reset, which brings GL and the fields to the same baseline. GL calls that change this state
 * elsewhere leave the fields stale, and a needed change may then be skipped.
 */
#include "engine/render/GlRenderState.h"

#include <GLES3/gl3.h>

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
  // Scissor test, stencil test and colour mask have no field to compare, so the setters below
  // leave them alone.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  known_ = true;
}

void GlRenderState::SetBlend(bool on, unsigned src, unsigned dst) {
  if (!known_) Reset();
  if (on != blend_) {
    if (on) {
      glEnable(GL_BLEND);
    } else {
      glDisable(GL_BLEND);
    }
    blend_ = on;
  }
  // Factors passed with blending off are ignored; src_ and dst_ keep the last pair sent, so
  // turning blending back on with that pair costs only the glEnable.
  if (on && (src != src_ || dst != dst_)) {
    glBlendFunc(src, dst);
    src_ = src;
    dst_ = dst;
  }
}

void GlRenderState::SetDepth(bool test, bool write) {
  if (!known_) Reset();
  if (test != depthTest_) {
    if (test) {
      glEnable(GL_DEPTH_TEST);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    depthTest_ = test;
  }
  if (write != depthWrite_) {
    glDepthMask(write ? GL_TRUE : GL_FALSE);
    depthWrite_ = write;
  }
}

void GlRenderState::SetCull(bool on, bool mirrored) {
  if (!known_) Reset();
  if (on != cull_) {
    if (on) {
      glEnable(GL_CULL_FACE);
    } else {
      glDisable(GL_CULL_FACE);
    }
    cull_ = on;
  }
  if (mirrored != mirrored_) {
    glFrontFace(mirrored ? GL_CW : GL_CCW);
    mirrored_ = mirrored;
  }
}

void GlRenderState::SetPolygonOffset(bool on, float factor, float units) {
  if (!known_) Reset();
  if (on != offset_) {
    if (on) {
      glEnable(GL_POLYGON_OFFSET_FILL);
    } else {
      glDisable(GL_POLYGON_OFFSET_FILL);
    }
    offset_ = on;
  }
  if (on && (factor != factor_ || units != units_)) {
    glPolygonOffset(factor, units);
    factor_ = factor;
    units_ = units;
  }
}
