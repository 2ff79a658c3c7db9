#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NavScene.h"

namespace {

using NavMeshAgents = NavScene;

float FlatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(NavMeshAgents, WalkAroundTheBuildingAndStopWithinStoppingDistance) {
  ASSERT_TRUE(NavMesh::Build());
  for (bool turning : {true, false}) {
    SCOPED_TRACE(turning ? "updateRotation" : "fixed rotation");
    NavMeshAgent& agent = AddAgent({-12, 0, 1});
    agent.stoppingDistance = 0.5f;
    agent.updateRotation = turning;
    Transform& t = agent.transform();
    t.SetForward({-1, 0, 0});  // facing away from the goal
    const Vector3 goal(12, 0, -1);
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_EQ(agent.destination(), goal);

    int frames = 0;
    for (; frames < 400 && (agent.pathPending() || agent.hasPath()); ++frames) {
      Frames(1);
      ASSERT_FALSE(InsideBuilding(t.position())) << "frame " << frames;
      ASSERT_NEAR(t.position().y, 0.0f, 0.05f);
    }
    // About 30 units around the corner at 6 units/s.
    EXPECT_LT(frames, 350);
    EXPECT_LE(FlatDistance(t.position(), goal), 0.5f + 0.05f);
    EXPECT_GT(FlatDistance(t.position(), goal), 0.3f);  // stopped at the distance, not on the goal
    EXPECT_LE(agent.remainingDistance(), 0.55f);
    EXPECT_EQ(agent.velocity(), Vector3(0));
    if (turning)
      EXPECT_GT(t.forward().x, 0.7f);  // turned round towards the way it went
    else
      EXPECT_NEAR(t.forward().x, -1.0f, 1e-4f);

    const Vector3 stopped = t.position();
    Frames(30);
    EXPECT_LT(FlatDistance(t.position(), stopped), 1e-3f) << "slid on after arriving";
    ASSERT_TRUE(agent.SetDestination(goal));  // the same goal again: it stays
    Frames(10);
    EXPECT_LT(FlatDistance(t.position(), stopped), 1e-3f);
    Destroy(&agent.gameObject());
    Frames(1);
  }
}

TEST_F(NavMeshAgents, DisabledAgentStaysAndRejoinsWhereItsTransformIs) {
  NavMeshAgent& agent = AddAgent({-12, 0, -12});
  ASSERT_TRUE(agent.isOnNavMesh());  // the first agent builds the mesh of the scene
  ASSERT_TRUE(agent.SetDestination({12, 0, -12}));
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.SetDestination({12, 0, -12}));
  Frames(60);
  EXPECT_EQ(agent.transform().position(), Vector3(-12, 0, -12));

  agent.transform().SetPosition({-12, 0, 12});
  agent.SetEnabled(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.hasPath());  // the old path went with the disable
  Frames(10);
  EXPECT_LT(FlatDistance(agent.transform().position(), {-12, 0, 12}), 1e-3f);
}

TEST_F(NavMeshAgents, StoppedAgentStandsOnItsPathUntilLetGo) {
  NavMeshAgent& agent = AddAgent({-12, 0, -12});
  const Vector3 goal(12, 0, -12);
  ASSERT_TRUE(agent.SetDestination(goal));
  Frames(30);
  agent.isStopped = true;
  Frames(30);  // brakes within 6 / 20 s
  const Vector3 stood = agent.transform().position();
  Frames(30);
  EXPECT_LT(FlatDistance(agent.transform().position(), stood), 1e-3f);
  EXPECT_TRUE(agent.hasPath());
  agent.isStopped = false;
  for (int i = 0; i < 300 && agent.hasPath(); ++i) Frames(1);
  EXPECT_LE(FlatDistance(agent.transform().position(), goal), 0.06f);
}

TEST_F(NavMeshAgents, TeleportedTransformIsTakenAsAWarp) {
  ASSERT_TRUE(NavMesh::Build());
  NavMeshAgent& agent = AddAgent({-12, 0, -12});
  const Vector3 goal(12, 0, -12);
  ASSERT_TRUE(agent.SetDestination(goal));
  Frames(20);
  const float before = agent.remainingDistance();
  agent.transform().SetPosition({-12, 0, 12});  // moved by other code (a rebirth)
  Frames(1);
  EXPECT_LT(FlatDistance(agent.transform().position(), {-12, 0, 12}), 0.2f);
  EXPECT_GT(agent.remainingDistance(), before);  // now the long way round to the same goal
  for (int i = 0; i < 500 && (agent.hasPath() || agent.pathPending()); ++i) {
    Frames(1);
    ASSERT_FALSE(InsideBuilding(agent.transform().position()));
  }
  EXPECT_LE(FlatDistance(agent.transform().position(), goal), 0.1f);

  EXPECT_TRUE(agent.Warp({1, 0, 3}));  // inside the building: lands on the mesh outside it
  EXPECT_FALSE(InsideBuilding(agent.transform().position()));
}

TEST_F(NavMeshAgents, PushesNeverCarryAgentsIntoTheBuilding) {
  ASSERT_TRUE(NavMesh::Build());
  // A crowd all heading for one spot against the wall shoves itself about.
  std::vector<NavMeshAgent*> crowd;
  for (int i = 0; i < 8; ++i) {
    NavMeshAgent& a = AddAgent({12.0f, 0, -8.0f + 2.0f * i});
    ASSERT_TRUE(a.SetDestination({5.5f, 0, 0}));
    crowd.push_back(&a);
  }
  for (int f = 0; f < 200; ++f) {
    Frames(1);
    for (NavMeshAgent* a : crowd) ASSERT_FALSE(InsideBuilding(a->transform().position())) << "frame " << f;
  }
  // Other code shoves one into the wall: it is held at the wall and keeps its goal.
  NavMeshAgent& pushed = *crowd[0];
  ASSERT_TRUE(pushed.Warp({5.6f, 0, 3}));
  ASSERT_TRUE(pushed.SetDestination({12, 0, 12}));
  pushed.transform().SetPosition({4.7f, 0, 3});
  Frames(1);
  EXPECT_FALSE(InsideBuilding(pushed.transform().position()));
  EXPECT_TRUE(pushed.hasPath() || pushed.pathPending());
}

TEST_F(NavMeshAgents, SceneWithoutMeshLeavesAgentsIdleWithOneWarning) {
  std::vector<std::string> warnings;
  auto previous = Log::SetSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  SceneManager::RegisterScene("Bare", [](Scene&) {
    for (int i = 0; i < 3; ++i) GameObject::Create("Agent").AddComponent<NavMeshAgent>();
  });
  engine->sceneManager().LoadNow("Bare");
  NavMeshAgent* agent = GameObject::Find("Agent")->GetComponent<NavMeshAgent>();
  EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
  Frames(5);
  Log::SetSink(previous);
  EXPECT_FALSE(NavMesh::IsBuilt());
  EXPECT_EQ(agent->transform().position(), Vector3(0));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("no navigation mesh"), std::string::npos);
}

}  // namespace

// The distance left is kept within a frame, but never past a change of the
// path: a slid target, a push and a new plan all show in the next ask.
TEST_F(NavMeshAgents, RemainingDistanceFollowsEveryChangeWithinAFrame) {
  NavMeshAgent& agent = AddAgent({-15, 0, -15});
  ASSERT_TRUE(agent.SetDestination({15, 0, -15}));
  Frames(20);
  const float before = agent.remainingDistance();
  ASSERT_GT(before, 20.0f);
  EXPECT_EQ(agent.remainingDistance(), before);

  ASSERT_TRUE(agent.SetDestination({15.5f, 0, -15}));  // slid, not planned again
  EXPECT_NEAR(agent.remainingDistance(), before + 0.5f, 0.05f);

  agent.transform().SetPosition(agent.transform().position() + Vector3(0.5f, 0, 0));
  Frames(1);
  const float pushed = agent.remainingDistance();
  EXPECT_LT(pushed, before);

  ASSERT_TRUE(agent.SetDestination({-15, 0, 15}));
  Frames(2);
  EXPECT_GT(agent.remainingDistance(), 25.0f);
}
