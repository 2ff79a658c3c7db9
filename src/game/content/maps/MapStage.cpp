#include "game/content/maps/MapStage.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

MapStage::Mood MapStage::MoodOf(MapData::Kind kind) {
  if (kind == MapData::Kind::ZombieCity) {
    // Dusk over a dead district: low orange sun, grey-green haze, heavy shadows.
    return {{0.47f, 0.52f, 0.54f, 1}, {1.0f, 0.80f, 0.62f, 1},     0.95f, {0.66f, 0.70f, 0.80f, 1},
            {0.48f, 0.43f, 0.38f, 1}, {0.08f, 0.07f, 0.16f, 0.5f}, 32.0f, 120.0f};
  }
  // A warm clear afternoon with soft blue-violet shadows.
  return {{0.60f, 0.80f, 0.95f, 1}, {1.0f, 0.95f, 0.84f, 1},      1.05f, {0.86f, 0.90f, 1.0f, 1},
          {0.70f, 0.64f, 0.58f, 1}, {0.14f, 0.12f, 0.32f, 0.40f}, 50.0f, 190.0f};
}

Vector3 MapStage::Focus(const MapData& map) {
  // The roaming spot nearest the middle: a street in the thick of the map.
  if (map.nodes_MoveAI.empty()) return {0, 0, 0};
  Vector2 best = map.nodes_MoveAI.front().pos;
  for (const MapData::Node& n : map.nodes_MoveAI) {
    if (glm::dot(n.pos, n.pos) < glm::dot(best, best)) best = n.pos;
  }
  return {best.x, 0, best.y};
}

void MapStage::Build(const MapData& map) {
  const Mood mood = MoodOf(map.kind);
  GameObject& view = GameObject::Create("Main Camera");
  view.tag = "MainCamera";
  auto& camera = view.AddComponent<Camera>();
  camera.fieldOfView = kFieldOfView;
  camera.nearClipPlane = 0.5f;
  camera.farClipPlane = 260.0f;
  camera.backgroundColor = mood.sky;
  const Vector3 focus = Focus(map);
  view.transform().SetPosition(focus + Vector3(0, kHeight, -kBack));
  view.transform().LookAt(focus + Vector3(0, 0.8f, 0));

  GameObject& sun = GameObject::Create("Directional Light");
  // From behind the camera's left shoulder (world +x is screen right when
  // looking along +z): the walls facing the player are lit, and shadows fall
  // to the right and away up the screen.
  sun.transform().SetEulerAngles({50, 45, 0});
  auto& light = sun.AddComponent<Light>();
  light.color = mood.sun;
  light.intensity = mood.sunIntensity;
  light.ambientSky = mood.ambientSky;
  light.ambientGround = mood.ambientGround;
  light.shadowColor = mood.shadow;
  light.fogColor = mood.sky;
  light.fogStart = mood.fogStart;
  light.fogEnd = mood.fogEnd;
}
