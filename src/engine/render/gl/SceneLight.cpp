/*
 * Copies the first enabled light into a plain struct for the passes, keeping the defaults when
 * none is enabled.
 */
#include "engine/render/gl/SceneLight.h"

#include "engine/render/Light.h"
#include "engine/render/RenderWorld.h"

SceneLight SceneLight::FromWorld() {
  SceneLight s;
  s.direction = glm::normalize(-s.toLight);
  for (Light* light : RenderWorld::Current().lights()) {
    if (!light->isActiveAndEnabled()) continue;
    Vector3 d = light->direction();
    // A direction of almost no length can't be normalized reliably, so the default direction
    // stays.
    if (glm::dot(d, d) > 1e-12f) s.direction = glm::normalize(d);
    s.toLight = -s.direction;
    s.color = Vector3(light->color) * light->intensity;
    s.ambientSky = Vector3(light->ambientSky);
    s.ambientGround = Vector3(light->ambientGround);
    s.shadowColor = light->shadowColor;
    s.fogColor = Vector3(light->fogColor);
    s.fogStart = light->fogStart;
    s.fogEnd = light->fogEnd;
    break;
  }
  return s;
}
