#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace {

using Bodies = PhysicsScene;

TEST_F(Bodies, FollowTheirTransformWhenSomeoneElseMovesIt) {
  GameObject& go = Make("Ball", Vector3(0, 0.5f, 0));
  auto& rb = go.AddComponent<Rigidbody>();
  go.AddComponent<CircleCollider>(0.5f);
  rb.SetVelocity(Vector3(1, 0, 0));
  Frames(10);
  EXPECT_NEAR(go.transform().position().x, 0.2f, 1e-4);
  go.transform().SetPosition(Vector3(10, 2, 10));  // a teleport
  Frames(1);
  Vector3 p = go.transform().position();
  // The teleport keeps the velocity: one more step of 1 * 0.02 is added to the new x of 10.
  EXPECT_NEAR(p.x, 10.02f, 1e-4);
  EXPECT_FLOAT_EQ(p.y, 2);
  EXPECT_FLOAT_EQ(p.z, 10);
  // The height follows the velocity's y; the physics never sees it.
  rb.SetVelocity(Vector3(0, -1, 0));
  Frames(5);
  // 2 - 1 * 5 * 0.02 = 1.9, while x stands still because the new velocity replaced the old one.
  EXPECT_NEAR(go.transform().position().y, 1.9f, 1e-4);
  EXPECT_NEAR(go.transform().position().x, 10.02f, 1e-4);

  // Scenery moved by its Transform is found at its new place.
  GameObject& wall = Wall("Wall", Vector3(0, 0, 0), Vector3(1, 1, 1));
  wall.transform().SetPosition(Vector3(0, 0, 20));
  Frames(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), 100, Physics::kAllLayers, hit));
  EXPECT_NEAR(hit.distance, 19.5f, 1e-4);
}

TEST_F(Bodies, PushEachOtherAndStopAtWallsUnlessTheirLayersIgnoreEachOther) {
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore);
    Physics::IgnoreLayerCollision(8, 8, ignore);
    GameObject& a = Make("A", Vector3(-2, 0, 0));
    GameObject& b = Make("B", Vector3(2, 0, 0));
    for (GameObject* go : {&a, &b}) {
      go->SetLayer(8);
      go->AddComponent<Rigidbody>().SetVelocity(Vector3(go == &a ? 2.0f : -2.0f, 0, 0));
      go->AddComponent<CircleCollider>(0.5f);
    }
    Frames(50);  // they meet after half a second and would cross by a second
    float ax = a.transform().position().x;
    float bx = b.transform().position().x;
    if (ignore) {
      EXPECT_NEAR(ax, 0, 1e-3);
      EXPECT_NEAR(bx, 0, 1e-3);
      Frames(50);
      EXPECT_GT(a.transform().position().x, 1.9f);
    } else {
      EXPECT_GE(bx - ax, 0.95f);
    }
    DestroyImmediate(&a);
    DestroyImmediate(&b);
  }
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 8));

  GameObject& ball = Make("Ball", Vector3(0, 0, 0));
  ball.AddComponent<Rigidbody>().SetVelocity(Vector3(3, 0, 0));
  ball.AddComponent<CircleCollider>(0.5f);
  Wall("Wall", Vector3(3, 0, 0), Vector3(1, 1, 10));
  Frames(100);
  EXPECT_LE(ball.transform().position().x, 2.0f + 0.02f);
  EXPECT_GT(ball.transform().position().x, 1.9f);
}

}  // namespace
