/*
 * Checks how a character controller moves against colliders: what stops it, what it slides along
 * and what it passes through. Each test sets up a few colliders, calls Move directly, and compares
 * the end position with one worked out from the obstacle's near face less the character's radius
 * of 0.5. Single moves far longer than a wall is thick are among the cases, as are many small ones
 * in a row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsScene.h"

namespace {

using Mover = PhysicsScene;

// A character of radius 0.5 at the origin against walls whose near face is
// at x = 1.5 and, for the corner, z = 1.5.
TEST_F(Mover, SlidesAlongWallsAndNeverPassesThrough) {
  struct Case {
    const char* name;
    bool cornerWall, thin, rotated;
    Vector3 delta;
    int moves;
    Vector3 expected;
  };
  // Against the face at x = 1.5 the centre must stop at x = 1, while the motion along the wall is
  // kept in full: 100 moves of 0.1 end at z = 10, and one push of (500, 0, 30) ends at z = 30.
  const Case cases[] = {
      {"slides along a wall", false, false, false, Vector3(0.1f, 0, 0.1f), 100, Vector3(1, 0, 10)},
      {"one huge push", false, false, false, Vector3(500, 0, 0), 1, Vector3(1, 0, 0)},
      {"huge push at a paper wall", false, true, false, Vector3(500, 0, 30), 1, Vector3(1, 0, 30)},
      {"into a corner", true, false, false, Vector3(0.3f, 0, 0.3f), 40, Vector3(1, 0, 1)},
      {"huge push into a corner", true, false, false, Vector3(80, 0, 75), 1, Vector3(1, 0, 1)},
      {"along a turned wall", false, false, true, Vector3(0.1f, 0, 0), 60, Vector3(0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.rotated) {
      // A wall through (2.5, 0) turned 45 degrees: pushing along +x slides towards +z.
      Wall("Wall", Vector3(2.5f, 0, 0), Vector3(1, 3, 40), 45);
    } else {
      // Both walls have their near face at x = 1.5: 2 less half of 1, and 1.51 less half of 0.02.
      // The rows can therefore share one expected x.
      Wall("Wall", Vector3(c.thin ? 1.51f : 2, 0, 0), Vector3(c.thin ? 0.02f : 1, 3, 200));
    }
    if (c.cornerWall) Wall("Wall2", Vector3(0, 0, 2), Vector3(200, 3, 1));
    GameObject& go = Make("Player", Vector3(0, 0.25f, 0));
    auto& cc = go.AddComponent<CharacterController>(0.5f);
    float furthestX = 0;
    for (int i = 0; i < c.moves; ++i) {
      cc.Move(c.delta);
      // Checked after every move, since a step into the wall that a later one corrects would not
      // show in the end position.
      furthestX = std::max(furthestX, go.transform().position().x);
    }
    Vector3 p = go.transform().position();
    EXPECT_FLOAT_EQ(p.y, 0.25f);
    if (c.rotated) {
      // Ends against the turned face, at the wall's side, having slid down it.
      EXPECT_GT(p.z, 1.5f);
      EXPECT_GT(p.x, 0.5f);
      // The distance from the wall's centre line along its normal: 0.5 of radius and 0.5 of half
      // width. It is negative on the side the character started from, so coming out behind the
      // wall would give +1 and fail.
      EXPECT_NEAR((p.x - 2.5f) * 0.7071f + p.z * -0.7071f, -1.0f, 0.01f);  // radius + half width off the centre line
    } else {
      EXPECT_NEAR(p.x, c.expected.x, 0.01f);
      EXPECT_LE(furthestX, 1.0f + 1e-3f);
      EXPECT_NEAR(p.z, c.expected.z, 0.02f);
    }
    // The rows share one scene, so walls left standing would block the characters of the next row.
    for (GameObject* g : SceneManager::GetActiveScene().GetRootGameObjects()) DestroyImmediate(g);
  }
}

TEST_F(Mover, TriggersMovingBodiesAndOtherCharactersDoNotBlock) {
  Make("Zone", Vector3(1, 0, 0)).AddComponent<BoxCollider>(Vector3(1, 1, 9)).SetTrigger(true);
  GameObject& crate = Make("Crate", Vector3(2, 0, 0));
  crate.AddComponent<Rigidbody>();
  crate.AddComponent<BoxCollider>(Vector3(1, 1, 1));
  Character("Other", Vector3(3, 0, 0));
  GameObject& go = Character("Player", Vector3(0, 0, 0));
  Frames(1);
  // The zone, the crate and the other character all lie within these 5 units, so the full distance
  // comes back only if none of them blocks.
  Vector3 moved = go.GetComponent<CharacterController>()->Move(Vector3(5, 0, 0));
  EXPECT_NEAR(moved.x, 5, 1e-4);
  // A Kinematic body does block, like scenery.
  crate.GetComponent<Rigidbody>()->SetBodyType(Rigidbody::BodyType::Kinematic);
  crate.transform().SetPosition(Vector3(7, 0, 0));
  Frames(1);
  go.GetComponent<CharacterController>()->Move(Vector3(5, 0, 0));
  // The character starts from x = 5 and would reach 10. The crate's near face is at 7 - 0.5 = 6.5,
  // and the radius stops the centre at 6.
  EXPECT_NEAR(go.transform().position().x, 6, 0.01f);
}

TEST_F(Mover, WalksOutOfAWallItWasPutInside) {
  Wall("Wall", Vector3(0, 0, 0), Vector3(4, 3, 4));
  GameObject& go = Make("Player", Vector3(0.5f, 0, 0));
  auto& cc = go.AddComponent<CharacterController>(0.5f);
  // The wall's face is at x = 2, so the centre is clear of it from 2.5 on. Forty moves of 0.1 from
  // 0.5 reach 4.5 if nothing holds them back; a wall that blocked from within would keep the
  // character inside.
  for (int i = 0; i < 40; ++i) cc.Move(Vector3(0.1f, 0, 0));
  float x = go.transform().position().x;
  EXPECT_GE(x, 2.5f - 1e-3f);  // clear of the wall
  EXPECT_LE(x, 5.0f);
}

}  // namespace
