/*
 * Checks that the camera's conversions between world and screen agree with its transform and with
 * each other. The first test sends points along the camera's axes to the screen and back for
 * several poses. The second feeds in unusable projection settings and asks only for finite
 * results.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/HeadlessEngine.h"

namespace {

class CameraTest : public HeadlessEngine {};

TEST_F(CameraTest, ScreenPointsAndRaysAgreeWithWhereTheCameraLooks) {
  struct Case {
    const char* name;
    Vector3 position;
    Vector3 euler;
  };
  const Case cases[] = {
      {"at the origin", {0, 0, 0}, {0, 0, 0}},
      {"turned right", {3, 1, -2}, {0, 90, 0}},
      {"looking down at the arena", {0, 20, -12}, {55, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = &GameObject::Create("Camera");
    go->transform().SetPosition(c.position);
    go->transform().SetEulerAngles(c.euler);
    auto* cam = &go->AddComponent<Camera>();
    // The direction is read from the transform, so the expected points follow whatever rotation
    // convention the engine uses.
    const Vector3 fwd = go->transform().forward();
    const Vector2 centre(cam->pixelWidth() * 0.5f, cam->pixelHeight() * 0.5f);

    const Vector3 ahead = cam->WorldToScreenPoint(c.position + fwd * 10.0f);
    EXPECT_NEAR(ahead.x, centre.x, 0.01f);
    EXPECT_NEAR(ahead.y, centre.y, 0.01f);
    // Screen z is the distance along the view direction: a point 10 units ahead gives 10, and one
    // 5 units behind gives -5.
    EXPECT_NEAR(ahead.z, 10.0f, 1e-3f);
    EXPECT_NEAR(cam->WorldToScreenPoint(c.position - fwd * 5.0f).z, -5.0f, 1e-3f);

    // The camera's up and right are up and right on screen.
    const Vector3 upRight = cam->WorldToScreenPoint(c.position + fwd * 10.0f + go->transform().up() * 1.0f +
                                                    go->transform().right() * 1.0f);
    EXPECT_GT(upRight.y, centre.y + 1.0f);
    EXPECT_GT(upRight.x, centre.x + 1.0f);

    const Camera::Ray ray = cam->ScreenPointToRay(centre);
    EXPECT_NEAR(glm::dot(ray.direction, fwd), 1.0f, 1e-4f);
    // Takes the same depth of 10 back to the world, so the round trip must end at the starting
    // point.
    const Vector3 back = cam->ScreenToWorldPoint(Vector3(ahead.x, ahead.y, 10.0f));
    EXPECT_NEAR(glm::distance(back, c.position + fwd * 10.0f), 0.0f, 1e-3f);
  }
}

TEST_F(CameraTest, SettingsAPerspectiveCannotTakeStillGiveFinitePoints) {
  struct Case {
    const char* name;
    float fov, nearPlane, farPlane;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {"no angle", 0.0f, 0.3f, 100.0f},
      {"angle not a number", nan, 0.3f, 100.0f},
      {"near plane at the eye", 60.0f, 0.0f, 100.0f},
      {"far plane before the near one", 60.0f, 5.0f, 1.0f},
  };
  GameObject* go = &GameObject::Create("Camera");
  // One camera serves the whole table. Each case sets all three fields, so nothing carries over
  // from the case before.
  auto* cam = &go->AddComponent<Camera>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cam->fieldOfView = c.fov;
    cam->nearClipPlane = c.nearPlane;
    cam->farClipPlane = c.farPlane;
    const Vector3 p = cam->WorldToScreenPoint({0.5f, 0.2f, 3.0f});
    // The exact values are left open; isfinite rules out both NaN and infinity, which would
    // otherwise spread into whatever uses the point.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    const Camera::Ray ray = cam->ScreenPointToRay({10.0f, 20.0f});
    EXPECT_TRUE(std::isfinite(ray.direction.x) && std::isfinite(ray.origin.z));
  }
}

}  // namespace
