#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshBuilder.h"

namespace {

// The cheap bound on the distance left never passes the distance along the
// path, all the way round a building and to the end, so skipping the path's
// corners on its word never misses an arrival.
TEST(NavCrowdRemaining, TheBoundStaysBelowThePathAllTheWay) {
  NavBuildInput in;
  in.grounds.push_back({{0, 0, 0}, {40, 40}, 0});
  in.obstacles.push_back({{0, 3, 0}, {10, 6, 10}, 20});
  std::unique_ptr<NavMeshData> mesh = NavMeshBuilder::Build(in);
  ASSERT_TRUE(mesh);
  NavCrowd crowd(*mesh, 4);
  ASSERT_TRUE(crowd.ok());
  const int id = crowd.Add({-12, 0, -1}, {});
  ASSERT_GE(id, 0);
  Vector3 snapped;
  ASSERT_TRUE(crowd.RequestTarget(id, {12, 0, 1}, snapped));
  float widest = 0;
  for (int step = 0; step < 600; ++step) {
    crowd.Update(0.02f);
    const float along = crowd.RemainingDistance(id), atLeast = crowd.RemainingAtLeast(id);
    ASSERT_LE(atLeast, along) << "step " << step;
    EXPECT_GE(atLeast, 0.0f);
    widest = std::max(widest, along - atLeast);
    if (step > 10 && along < 0.2f) break;
  }
  EXPECT_LT(crowd.RemainingDistance(id), 0.5f) << "never got there";
  EXPECT_GT(widest, 1.0f) << "the way round the building is longer than the straight line";
}

}  // namespace
