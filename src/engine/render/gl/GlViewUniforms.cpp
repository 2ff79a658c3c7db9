/*
 * Looks up a program's camera and fog uniforms once, then writes them for each view; Find() must
 * have run on the same program first.
 */
#include "engine/render/gl/GlViewUniforms.h"

#include <GLES3/gl3.h>

#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/RenderView.h"
#include "engine/render/gl/SceneLight.h"

// Fog grows with the square of the way from start to end: with a range of 60 to 220, distance 140
// gives 0.5 and so 0.25. The 1e-3 floor avoids a division by zero when both ends are equal.
const char* GlViewUniforms::Fog() {
  return R"(
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
float FogAmount(vec3 world) {
  float fog = clamp((distance(uCameraPosition, world) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
  return fog * fog;
}
)";
}

void GlViewUniforms::Find(const GlProgram& program) {
  viewProjection_ = program.Uniform("uViewProjection");
  cameraPosition_ = program.Uniform("uCameraPosition");
  fogColor_ = program.Uniform("uFogColor");
  fogRange_ = program.Uniform("uFogRange");
}

void GlViewUniforms::Set(const RenderView& view, const SceneLight& light) const {
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, &view.viewProjection[0][0]);
  glUniform3fv(cameraPosition_, 1, &view.position[0]);
  glUniform3fv(fogColor_, 1, &light.fogColor[0]);
  glUniform2f(fogRange_, light.fogStart, light.fogEnd);
}
