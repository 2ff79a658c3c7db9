/*
 * Checks that navigation meshes are reused when the build input is the same and built when it is
 * not. The tests work from one small input, change one thing in it, and watch the build counter to
 * tell a reused mesh from a fresh one. The last test goes through the engine instead: it loads a
 * scene twice and then sends an agent across the mesh kept from the first load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "NavScene.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/Navigation.h"

namespace {

// The box is 6 high with its centre at y 3, so it stands on the ground. Its yaw of 30 gives the
// rows below a turn to round and to wrap.
NavBuildInput Square() {
  NavBuildInput in;
  in.grounds.push_back({{0, 0, 0}, {40, 40}, 0});
  in.obstacles.push_back({{0, 3, 0}, {10, 6, 10}, 30});
  return in;
}

TEST(NavMeshCacheSameBuild, RoundingMatchesAndRealChangesDoNot) {
  struct Case {
    const char* what;
    void (*change)(NavBuildInput&);
    bool same;
  };
  // Floats near 30 lie about 0.000002 apart, so 30.000004 is two steps off, and 390 is 30 + 360.
  // These must count as the same build, while a shift of 0.25 must not.
  const Case cases[] = {
      {"a turn a few bits off", [](NavBuildInput& in) { in.obstacles[0].yaw = 30.000004f; }, true},
      {"the same turn a round further", [](NavBuildInput& in) { in.obstacles[0].yaw = 390.0f; }, true},
      {"a box a hair off", [](NavBuildInput& in) { in.obstacles[0].center.x = 1e-5f; }, true},
      {"a box moved a cell", [](NavBuildInput& in) { in.obstacles[0].center.x = 0.25f; }, false},
      {"a box turned", [](NavBuildInput& in) { in.obstacles[0].yaw = 31.0f; }, false},
      {"a box more", [](NavBuildInput& in) { in.obstacles.push_back(in.obstacles[0]); }, false},
      {"a wider ground", [](NavBuildInput& in) { in.grounds[0].size.x = 41; }, false},
      {"a bigger agent", [](NavBuildInput& in) { in.agent.radius = 0.6f; }, false},
  };
  for (const Case& c : cases) {
    NavBuildInput changed = Square();
    c.change(changed);
    EXPECT_EQ(NavMeshCache::SameBuild(Square(), changed), c.same) << c.what;
  }
}

TEST(NavMeshCache, BuildsEachInputOnceAndKeepsNoFailure) {
  NavMeshCache cache;
  auto first = cache.Get(Square());
  ASSERT_TRUE(first);
  NavBuildInput rounded = Square();
  rounded.obstacles[0].yaw = 30.000004f;
  EXPECT_EQ(cache.Get(rounded), first);
  EXPECT_EQ(cache.builds(), 1);

  NavBuildInput nothing;  // no ground: nothing to build
  std::string error;
  EXPECT_FALSE(cache.Get(nothing, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(cache.Get(nothing));
  // One build for the square and one for each of the two failed calls: a failure counts as a build
  // and is tried again.
  EXPECT_EQ(cache.builds(), 3);
}

TEST(NavMeshCache, TheOldestGoesPastCapacity) {
  NavMeshCache cache;
  // The bound is inclusive, so this puts in kCapacity + 1 different inputs, one too many. The
  // input for i = 0 equals Square(), which is the one asked for at the end.
  for (size_t i = 0; i <= NavMeshCache::kCapacity; ++i) {
    NavBuildInput in = Square();
    in.obstacles[0].center.x = static_cast<float>(i);
    cache.Get(in);
  }
  const int built = cache.builds();
  NavBuildInput last = Square();
  last.obstacles[0].center.x = static_cast<float>(NavMeshCache::kCapacity);
  cache.Get(last);
  EXPECT_EQ(cache.builds(), built);
  cache.Get(Square());  // the first one went
  EXPECT_EQ(cache.builds(), built + 1);
}

// A scene loaded again walks the mesh of its first load; agents join it as before.
class NavMeshReload : public NavScene {};

TEST_F(NavMeshReload, ASceneLoadedAgainReusesItsMesh) {
  SceneManager::RegisterScene("Square", [](Scene&) {
    GameObject::Create("Ground").AddComponent<NavMeshSurface>().size = {40, 40};
    NavScene::AddBox("Building", {0, 0, 0}, {10, 6, 10});
  });
  engine->sceneManager().LoadNow("Square");
  Navigation& nav = engine->Module<Navigation>();
  const NavMeshData* first = nav.mesh();
  ASSERT_TRUE(first);
  const int builds = nav.meshBuilds();

  engine->sceneManager().LoadNow("Square");
  NavMeshAgent& agent = AddAgent({-15, 0, -15});
  ASSERT_TRUE(agent.SetDestination({15, 0, 15}));
  EXPECT_EQ(nav.mesh(), first);
  // An equal address could be chance if the old mesh were freed and a new one took its place. The
  // unchanged count rules that out.
  EXPECT_EQ(nav.meshBuilds(), builds);
  // 600 frames of 0.02 s are 12 s. The straight line is about 42.4 long, some 7 s at speed 6,
  // which leaves time for the way round the building.
  Frames(600);
  EXPECT_LT(std::hypot(agent.transform().position().x - 15, agent.transform().position().z - 15), 1.0f);
}

}  // namespace
