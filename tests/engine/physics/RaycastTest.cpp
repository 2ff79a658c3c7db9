#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"

namespace {

using Rays = PhysicsScene;

TEST_F(Rays, FindTheNearestHitOnTheMaskedLayers) {
  auto box = [&](const char* name, float x, int layer) -> GameObject& {
    GameObject& go = Wall(name, Vector3(x, 0, 0), Vector3(1, 5, 1));
    go.SetLayer(layer);
    return go;
  };
  box("Plain", 3, 0);
  box("NearBuilding", 5, 13);
  box("FarBuilding", 8, 13);
  GameObject& zone = Make("Zone", Vector3(1.5f, 0, 0));
  zone.SetLayer(13);
  zone.AddComponent<CircleCollider>(0.5f).SetTrigger(true);

  const Vector3 origin(0, 1, 0);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(origin, Vector3(2, 0, 0), Physics::kInfinity, 1 << 13, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "NearBuilding");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4);
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-4);
  EXPECT_FLOAT_EQ(hit.point.y, 1);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4);

  ASSERT_TRUE(Physics::Raycast(origin, Vector3(1, 0, 0), 100, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Plain");
  ASSERT_TRUE(Physics::Raycast(origin, Vector3(1, 0, 0), 100, 1 << 13, hit, true));
  EXPECT_EQ(hit.collider->gameObject().name, "Zone");

  // A ray looking down at 45 degrees reaches the same wall further along itself.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3(1, -1, 0), 100, 1 << 13, hit));
  EXPECT_NEAR(hit.distance, 4.5f * std::sqrt(2.0f), 1e-3);
  EXPECT_NEAR(hit.point.y, 5.5f, 1e-3);

  EXPECT_FALSE(Physics::Raycast(origin, Vector3(1, 0, 0), 4.4f, 1 << 13, hit));
  EXPECT_FALSE(Physics::Raycast(origin, Vector3(-1, 0, 0), 100, Physics::kAllLayers, hit));
  EXPECT_FALSE(Physics::Raycast(origin, Vector3(0, -1, 0), 100, Physics::kAllLayers, hit));
  EXPECT_FALSE(Physics::Raycast(origin, Vector3(0, 0, 0), 100, Physics::kAllLayers, hit));

  auto all = Physics::RaycastAll(origin, Vector3(1, 0, 0), 100, Physics::kAllLayers);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider->gameObject().name, "Plain");
  EXPECT_EQ(all[2].collider->gameObject().name, "FarBuilding");
}

// The shapes as the map lays them out: a turned building, a round prop, one
// switched off and one moved after it was made; the ray sees each as it is now.
TEST_F(Rays, SeeTurnedBoxesCirclesAndOnlyWhatIsThere) {
  // A 2 x 2 box turned 45 degrees: its corner points at the ray, sqrt(2) from its centre.
  Wall("Turned", Vector3(10, 0, 0), Vector3(2, 5, 2), 45);
  GameObject& post = Make("Post", Vector3(5, 0, 3));
  post.AddComponent<CircleCollider>(1.0f);
  GameObject& gone = Wall("Gone", Vector3(3, 0, 0), Vector3(1, 5, 1));
  gone.GetComponent<BoxCollider>()->SetEnabled(false);
  Frames(1);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 0), Vector3(1, 0, 0), 100, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Turned");
  EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-3);

  ASSERT_TRUE(Physics::Raycast(Vector3(5, 1, 0), Vector3(0, 0, 1), 100, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Post");
  EXPECT_NEAR(hit.distance, 2, 1e-3);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3);

  // Moved by its Transform: rays see it where the last step left it, then at
  // its new place once a step has run.
  post.transform().SetPosition(Vector3(5, 0, 6));
  Frames(1);
  ASSERT_TRUE(Physics::Raycast(Vector3(5, 1, 0), Vector3(0, 0, 1), 100, Physics::kAllLayers, hit));
  EXPECT_NEAR(hit.distance, 5, 1e-3);

  // Switched back on, it is in the way again.
  gone.GetComponent<BoxCollider>()->SetEnabled(true);
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 0), Vector3(1, 0, 0), 100, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Gone");
}

}  // namespace
