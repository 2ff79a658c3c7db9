#pragma once

class GlProgram;
struct RenderView;
struct SceneLight;

// The per-view values every 3D pass's shader takes: the view-projection
// matrix, where the eye is and the fog. The fog is worked out by one GLSL
// function so meshes, shadows and particles fade alike.
class GlViewUniforms {
 public:
  // GLSL declaring uCameraPosition, uFogColor, uFogRange and
  // `float FogAmount(vec3 world)`: the share of fog colour at a world point.
  // Shaders declare `uniform mat4 uViewProjection` themselves.
  static const char* Fog();

  void Find(const GlProgram& program);
  // With the program in use.
  void Set(const RenderView& view, const SceneLight& light) const;

 private:
  int viewProjection_ = -1, cameraPosition_ = -1, fogColor_ = -1, fogRange_ = -1;
};
