#pragma once

// The GL switches the passes change (blending, depth, face culling, polygon
// offset), remembered so that a run of draws with the same settings makes no
// calls. Invalidate() after code that sets GL state behind its back.
class GlRenderState {
 public:
  // GL blend factor enums.
  void SetBlend(bool on, unsigned src = 1, unsigned dst = 0);
  void SetDepth(bool test, bool write);
  // `mirrored` for a model matrix that turns the winding over (a negative scale).
  void SetCull(bool on, bool mirrored = false);
  void SetPolygonOffset(bool on, float factor = 0.0f, float units = 0.0f);
  void Invalidate() { known_ = false; }

 private:
  void Reset();

  bool known_ = false;
  bool blend_ = false;
  unsigned src_ = 1, dst_ = 0;
  bool depthTest_ = false, depthWrite_ = true;
  bool cull_ = false, mirrored_ = false;
  bool offset_ = false;
  float factor_ = 0.0f, units_ = 0.0f;
};
