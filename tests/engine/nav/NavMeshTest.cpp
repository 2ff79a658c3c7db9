/*
 * Checks mesh building and the queries on it against positions worked out by hand. Most tests use
 * the fixture's 40 x 40 ground with a building in the middle, add obstacles where they need them
 * and build again before asking. Expected points come from the walls' faces plus the agent radius
 * of 0.5, with some slack for the size of the build's cells. The last test leaves the scene out
 * and hands the builder bad input directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "NavScene.h"
#include "engine/nav/NavMeshBuilder.h"

namespace {

using NavMeshQueries = NavScene;

TEST_F(NavMeshQueries, BuildAndSnapOutOfTheBuilding) {
  ASSERT_TRUE(NavMesh::Build());
  EXPECT_TRUE(NavMesh::IsBuilt());
  EXPECT_GT(NavMesh::Current()->polygonCount(), 0);

  Vector3 nearest;
  // The point is 2 from the wall at z = 5 and 4 from the one at x = 5, so it must leave through
  // +z, to z = 5.5 with x still 1.
  ASSERT_TRUE(NavMesh::SamplePosition({1, 0, 3}, 8, nearest));
  // Out through the nearest wall (+z), kept the agent radius clear of it, on the ground.
  EXPECT_NEAR(nearest.z, kHalfBuilding + 0.5f, 0.2f);
  EXPECT_NEAR(nearest.x, 1.0f, 0.2f);
  EXPECT_NEAR(nearest.y, 0.0f, 0.05f);
  // The nearest mesh is about 5.5 from the middle, beyond the search distance of 3.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 3, nearest));  // the middle is too deep inside
  ASSERT_TRUE(NavMesh::SamplePosition({-15, 0.5f, 12}, 1, nearest));
  EXPECT_NEAR(glm::length(nearest - Vector3(-15, 0, 12)), 0.0f, 0.06f);
}

TEST_F(NavMeshQueries, PathGoesAroundTheBuilding) {
  // The straight line between these runs through the origin, the middle of the building, so a
  // right path needs at least one corner between its ends.
  const Vector3 from(-12, 0, 1), to(12, 0, -1);
  std::vector<Vector3> corners;
  ASSERT_TRUE(NavMesh::CalculatePath(from, to, corners));
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR(glm::length(corners.front() - from), 0.0f, 0.1f);
  EXPECT_NEAR(glm::length(corners.back() - to), 0.0f, 0.1f);
  for (size_t i = 1; i < corners.size(); ++i) {
    // Walks each segment in steps of a hundredth. Corners that are all outside do not prove much,
    // as the line between two of them could still cut through the building.
    for (float t = 0; t <= 1; t += 0.01f) {
      Vector3 p = glm::mix(corners[i - 1], corners[i], t);
      ASSERT_FALSE(InsideBuilding(p)) << "segment " << i << " at t " << t << ": " << p.x << ", " << p.z;
    }
  }
  Vector3 hit;
  EXPECT_TRUE(NavMesh::Raycast(from, to, hit));  // the straight way is blocked
  EXPECT_NEAR(hit.x, -kHalfBuilding - 0.5f, 0.2f);
  EXPECT_FALSE(NavMesh::Raycast({-12, 0, 12}, {12, 0, 12}, hit));
}

TEST_F(NavMeshQueries, TargetsThatCannotBeReached) {
  // A pocket walled in on all four sides, big enough to keep its own patch of mesh.
  const Vector3 pocket(13, 0, 13);
  // The walls' inner faces are 3.5 from the centre, and the agent radius leaves about 6 x 6 of
  // mesh inside. Each wall is 9 long, so they overlap at the corners and leave no gap.
  AddBox("N", pocket + Vector3(0, 0, 4), {9, 3, 1});
  AddBox("S", pocket + Vector3(0, 0, -4), {9, 3, 1});
  AddBox("E", pocket + Vector3(4, 0, 0), {1, 3, 9});
  AddBox("W", pocket + Vector3(-4, 0, 0), {1, 3, 9});
  // The pocket's walls were added after the fixture's setup, so the mesh has to be built with them
  // before the queries.
  ASSERT_TRUE(NavMesh::Build());

  struct Case {
    const char* what;
    Vector3 to;
    NavMeshPathStatus status;
  };
  // Partial and Invalid differ in whether there is mesh near the target. The building's middle has
  // some about 5.5 away, while the last target is over 250 from the ground's nearest corner.
  const Case cases[] = {
      {"open ground", {-13, 0, 13}, NavMeshPathStatus::Complete},
      {"inside the pocket", pocket, NavMeshPathStatus::Partial},
      {"inside the building", {0, 0, 0}, NavMeshPathStatus::Partial},
      {"far off the map", {200, 0, 200}, NavMeshPathStatus::Invalid},
  };
  const Vector3 from(-13, 0, -13);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Vector3> corners;
    EXPECT_EQ(NavMesh::FindPath(from, c.to, corners), c.status);
    // CalculatePath gives true for a complete path only, so a partial one returns false even
    // though it has corners.
    EXPECT_EQ(NavMesh::CalculatePath(from, c.to, corners), c.status == NavMeshPathStatus::Complete);
    if (c.status == NavMeshPathStatus::Partial) {
      ASSERT_FALSE(corners.empty());  // still leads as near as the mesh allows
      EXPECT_FALSE(InsideBuilding(corners.back()));
    }
  }
  Vector3 inPocket;
  // Shows that the pocket's row was Partial because its mesh is cut off from the rest, not because
  // it has none.
  EXPECT_TRUE(NavMesh::SamplePosition(pocket, 0.5f, inPocket));  // the pocket has mesh of its own
}

TEST_F(NavMeshQueries, ObstaclesTurnAndScaleWithTheirTransform) {
  // 8 x 1, centred 2 along its own x, turned a quarter (+x goes to -z) and
  // scaled by 2: a wall 2 wide along x, from z -12 to 4.
  NavMeshObstacle& wall = AddBox("Wall", {13, 0, 0}, {8, 2, 1});
  wall.center.x = 2;
  wall.transform().SetEulerAngles({0, 90, 0});
  wall.transform().SetLocalScale({2, 1, 2});
  ASSERT_TRUE(NavMesh::Build());
  Vector3 nearest;
  // Inside only if the scale counts for both the length and the centre's offset. Unscaled, the
  // wall would end at z = -6 and this point would be free.
  EXPECT_FALSE(NavMesh::SamplePosition({13, 0, -10}, 0.5f, nearest));
  // Free only if the turn goes the right way. Turned the other way, the wall would reach from z -4
  // to 12 and cover it.
  EXPECT_TRUE(NavMesh::SamplePosition({13, 0, 6}, 0.1f, nearest));
  // The point is 0.2 inside the end at z = 4, and the agent radius puts the nearest mesh at z =
  // 4.5. The way out by the sides, at x 12 and 14, is longer.
  ASSERT_TRUE(NavMesh::SamplePosition({13, 0, 3.8f}, 3, nearest));  // out past its end
  EXPECT_NEAR(nearest.z, 4.5f, 0.2f);
  EXPECT_TRUE(NavMesh::SamplePosition({15.6f, 0, 0}, 0.1f, nearest));  // just clear of its side
}

TEST(NavMeshBuilderInput, BadInputGivesAClearError) {
  NavBuildInput good;
  good.grounds.push_back({{0, 0, 0}, {20, 20}, 0});
  struct Case {
    const char* what;
    void (*spoil)(NavBuildInput&);
    // A part of the message that must appear. Where a list is at fault, it holds the index of the
    // bad entry, counted from 0.
    const char* says;
  };
  const Case cases[] = {
      {"no ground", [](NavBuildInput& in) { in.grounds.clear(); }, "no ground"},
      {"flat ground size", [](NavBuildInput& in) { in.grounds[0].size.y = 0; }, "ground 0"},
      {"agent height", [](NavBuildInput& in) { in.agent.height = 0; }, "agent settings"},
      {"huge map",
       [](NavBuildInput& in) {
         in.grounds[0].size = {5000, 5000};
       },
       "cell size"},
      {"map too big for a grid",
       [](NavBuildInput& in) {
         in.grounds[0].size = {1e30f, 1e30f};
       },
       "cell size"},
      {"obstacle not finite",
       [](NavBuildInput& in) {
         in.obstacles.push_back({{NAN, 0, 0}, {1, 1, 1}, 0});
       },
       "obstacle 0"},
      {"all covered",
       [](NavBuildInput& in) {
         // The box is 30 x 30 over a ground of 20 x 20, so it reaches 5 past each edge and leaves
         // nothing to stand on.
         in.obstacles.push_back({{0, 1, 0}, {30, 2, 30}, 0});
       },
       "nothing walkable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavBuildInput in = good;
    c.spoil(in);
    std::string error;
    EXPECT_EQ(NavMeshBuilder::Build(in, &error), nullptr);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::string error;
  // The unspoiled input must build, or the rows above could be failing for some reason other than
  // the one they name.
  EXPECT_NE(NavMeshBuilder::Build(good, &error), nullptr) << error;
}

}  // namespace
