/*
 * Times navigation over one fixed city, first building its mesh alone and then stepping a crowd
 * across it. City() feeds both benchmarks: the build takes its boxes directly, while the crowd run
 * turns them into scene components, loads that scene and drives the engine's navigation module by
 * hand. Only NavigationStep and the choice of new destinations are timed there, as the scene,
 * points and agents are set up before the loop.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Core.h"
#include "engine/nav/Nav.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace {

// A 100 x 100 city: 40 buildings of mixed sizes and turns in an 8 x 5 grid.
NavBuildInput City() {
  NavBuildInput in;
  in.grounds.push_back({{0, 0, 0}, {100, 100}, 0});
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 5; ++j) {
      // The remainders vary the boxes without a random source, so each run measures the same city:
      // widths 4 to 8, depths 4 to 7, turns of 0, 15 or 30 degrees. For i = 1, j = 2 that gives 7
      // by 5, unturned, at x = -30, z = 0.
      float w = 4.0f + static_cast<float>((i * 7 + j * 3) % 5);
      float d = 4.0f + static_cast<float>((i * 3 + j * 5) % 4);
      float yaw = static_cast<float>((i + j) % 3) * 15.0f;
      in.obstacles.push_back({{-42.0f + i * 12.0f, 3, -40.0f + j * 20.0f}, {w, 6, d}, yaw});
    }
  }
  return in;
}

void BM_NavMeshBuild(benchmark::State& state) {
  const NavBuildInput city = City();
  int polygons = 0;
  for (auto _ : state) {
    auto mesh = NavMeshBuilder::Build(city);
    polygons = mesh ? mesh->polygonCount() : -1;
    benchmark::DoNotOptimize(mesh.get());
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// One navigation step (1/50 s) of N agents crossing the city; those within 3
// units of their point are sent on to the next one, as bots do.
void BM_CrowdStep(benchmark::State& state) {
  HeadlessPlatform platform("", "");
  Engine engine(platform);
  const NavBuildInput city = City();
  SceneManager::RegisterScene("City", [&city](Scene&) {
    auto& ground = GameObject::Create("Ground").AddComponent<NavMeshSurface>();
    ground.size = city.grounds[0].size;
    for (const NavObstacleBox& b : city.obstacles) {
      GameObject& go = GameObject::Create("Building");
      // The object stands on the ground and the box centre carries the height, which puts the box
      // where City() has it.
      go.transform().SetPosition({b.center.x, 0, b.center.z});
      go.transform().SetEulerAngles({0, b.yaw, 0});
      auto& box = go.AddComponent<NavMeshObstacle>();
      box.center = {0, b.center.y, 0};
      box.size = b.size;
    }
  });
  engine.sceneManager().LoadNow("City");
  Navigation& nav = engine.Module<Navigation>();
  std::vector<Vector3> points;
  // Candidates form a 4 x 4 grid. One with no mesh within 6 units is dropped, so the sizes below
  // come from points.size(), which must not be zero.
  for (int i = 0; i < 16; ++i) {
    Vector3 p;
    if (NavMesh::SamplePosition({-45.0f + (i % 4) * 30.0f, 0, -36.0f + (i / 4) * 20.0f}, 6, p)) points.push_back(p);
  }
  std::vector<NavMeshAgent*> agents;
  std::vector<size_t> next;
  for (int64_t i = 0; i < state.range(0); ++i) {
    GameObject& go = GameObject::Create("Agent");
    // Agents sharing a point are set 0.3 apart: with 16 points, agent 35 starts at point 3,
    // shifted by 0.6.
    go.transform().SetPosition(points[i % points.size()] + Vector3(0.3f * (i / points.size()), 0, 0));
    auto& agent = go.AddComponent<NavMeshAgent>();
    agent.speed = 6;
    agent.acceleration = 12;
    agent.stoppingDistance = 1;
    // With 16 points no agent is sent to its own start, since 4i + 7 is odd and so never a
    // multiple of 16.
    next.push_back((i * 5 + 7) % points.size());
    agent.SetDestination(points[next.back()]);
    agents.push_back(&agent);
  }
  for (auto _ : state) {
    nav.NavigationStep(0.02f);
    for (size_t i = 0; i < agents.size(); ++i) {
      NavMeshAgent& a = *agents[i];
      // An agent without a path is sent on too, so it doesn't stand idle for the rest of the run.
      // The limit of 3 lies above the stopping distance of 1, which keeps the crowd moving.
      if (a.pathPending() || (a.hasPath() && a.remainingDistance() > 3)) continue;
      next[i] = (next[i] + 3) % points.size();
      a.SetDestination(points[next[i]]);
    }
  }
  int onMesh = 0, moving = 0;
  for (NavMeshAgent* a : agents) onMesh += a->isOnNavMesh(), moving += glm::length(a->velocity()) > 0.1f;
  state.counters["on_mesh"] = onMesh;
  state.counters["moving"] = moving;
  // Inverted rate, so it reads as time per agent step: 1000 iterations of 50 agents in 0.1 s give
  // 2 microseconds.
  state.counters["per_agent"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdStep)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
