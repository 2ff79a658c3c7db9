#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Core.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/content/MapLoader.h"
#include "game/content/MapNavigation.h"
#include "game/content/MapScenes.h"

// The five shipped maps: the navigation mesh build alone, the full check the
// game runs at start-up, and a scene load with its mesh.
namespace {

// Found as the game finds it: beside or above the program, or $ZANDORO_ASSETS_DIR.
const std::filesystem::path& Assets() {
  static const std::filesystem::path folder =
      AppFolders::ResolveAssetsFolder("", AppFolders::ProgramFile(nullptr));
  return folder;
}
const char* const kMaps[] = {"FormGamePlay_0", "FormGamePlay_1", "FormGamePlay_2", "FormZombieCity",
                             "FormTutorial"};

void BM_MapNavMeshBuild(benchmark::State& state) {
  const MapData map = MapLoader::Load(Assets(), kMaps[state.range(0)]);
  const NavBuildInput input = MapNavigation::Input(map);
  int polygons = 0;
  for (auto _ : state) {
    auto mesh = NavMeshBuilder::Build(input);
    polygons = mesh ? mesh->polygonCount() : -1;
    benchmark::DoNotOptimize(mesh.get());
  }
  state.SetLabel(kMaps[state.range(0)]);
  state.counters["polygons"] = polygons;
  state.counters["obstacles"] = static_cast<double>(input.obstacles.size());
}
BENCHMARK(BM_MapNavMeshBuild)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Read, rule check and reachability of one map, as RegisterAll does.
void BM_MapLoadAndCheck(benchmark::State& state) {
  const std::string name = kMaps[state.range(0)];
  for (auto _ : state) {
    MapData map = MapLoader::Load(Assets(), name);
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
  MapScenes::RegisterAll(Assets());
  SceneManager::RegisterScene("Empty", [](Scene&) {});
  const std::string name = kMaps[state.range(0)];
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
