#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Core.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "game/content/maps/MapLoader.h"
#include "game/content/maps/MapNavigation.h"
#include "game/content/maps/MapScenes.h"

#include "BenchEngine.h"

// The five shipped maps: the navigation mesh build alone, the full check the
// game runs at start-up, and a scene load with its mesh.
namespace {

void BM_MapNavMeshBuild(benchmark::State& state) {
  const MapData map = MapLoader::Load(BenchAssets(), kBenchMaps[state.range(0)]);
  const NavBuildInput input = MapNavigation::Input(map);
  int polygons = 0;
  for (auto _ : state) {
    auto mesh = NavMeshBuilder::Build(input);
    polygons = mesh ? mesh->polygonCount() : -1;
    benchmark::DoNotOptimize(mesh.get());
  }
  state.SetLabel(kBenchMaps[state.range(0)]);
  state.counters["polygons"] = polygons;
  state.counters["obstacles"] = static_cast<double>(input.obstacles.size());
}
BENCHMARK(BM_MapNavMeshBuild)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Read, rule check and reachability of one map, as RegisterAll does.
void BM_MapLoadAndCheck(benchmark::State& state) {
  const std::string name = kBenchMaps[state.range(0)];
  for (auto _ : state) {
    MapData map = MapLoader::Load(BenchAssets(), name);
    MapNavigation::CheckReachable(map, name);
    benchmark::DoNotOptimize(map.buildings.data());
  }
  state.SetLabel(name);
}
BENCHMARK(BM_MapLoadAndCheck)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Switching to the map's scene: objects, colliders, and the mesh built for it.
void BM_MapSceneLoad(benchmark::State& state) {
  HeadlessPlatform platform("", "");
  Engine engine(platform);
  MapScenes::RegisterAll(BenchAssets());
  SceneManager::RegisterScene("Empty", [](Scene&) {});
  const std::string name = kBenchMaps[state.range(0)];
  for (auto _ : state) {
    engine.sceneManager().LoadNow(name);
    bool built = NavMesh::IsBuilt();
    benchmark::DoNotOptimize(built);
    state.PauseTiming();
    engine.sceneManager().LoadNow("Empty");
    state.ResumeTiming();
  }
  state.SetLabel(name);
}
BENCHMARK(BM_MapSceneLoad)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
