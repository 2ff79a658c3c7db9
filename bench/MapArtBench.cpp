/*
 * Times the art pass of a map without the cost of switching scenes. The map is read once up front;
 * each iteration then loads a scene whose builder makes the tree, times itself and leaves the
 * result in a captured variable, which the loop reports as manual time. An empty scene is loaded
 * between iterations, so the next build starts without the previous tree.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <set>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "game/content/maps/MapArt.h"
#include "game/content/maps/MapLoader.h"

#include "BenchEngine.h"

// Dressing a map scene with its art alone: the meshes, renderers and shadows
// on a bare tree named as the scene builder names it (no colliders, no
// navigation mesh). BM_MapSceneLoad in MapBench.cpp times the whole load.
namespace {

void BareTree(const MapData& map) {
  GameObject& root = GameObject::Create("Map");
  GameObject::Create("Ground", &root.transform());
  Transform& buildings = GameObject::Create("Buildings", &root.transform()).transform();
  for (size_t i = 0; i < map.buildings.size(); ++i) {
    GameObject& b = GameObject::Create("Building_" + std::to_string(i), &buildings);
    // The box centre is a flat map coordinate, so its y becomes world z: a centre of (4, 7) places
    // the building at (4, 0, 7).
    b.transform().SetPosition({map.buildings[i].box.center.x, 0, map.buildings[i].box.center.y});
  }
  Transform& walls = GameObject::Create("Walls", &root.transform()).transform();
  for (const auto& w : map.walls) GameObject::Create(w.name, &walls);
  if (map.hasTutorial) {
    Transform& tut = GameObject::Create("Tutorial", &root.transform()).transform();
    for (const char* name : {"Passage", "EndTut_0", "EndTut_1"}) GameObject::Create(name, &tut);
    GameObject::Create(map.tutorial.wall.name, &tut);
  }
  MapArt::Build(map, root);
}

void BM_MapArtDress(benchmark::State& state) {
  HeadlessPlatform platform("", "");
  Engine engine(platform);
  const std::string name = kBenchMaps[state.range(0)];
  const MapData map = MapLoader::Load(BenchAssets(), name);
  SceneManager::RegisterScene("Empty", [](Scene&) {});
  double seconds = 0;
  SceneManager::RegisterScene("Art", [&](Scene&) {
    const auto t0 = std::chrono::steady_clock::now();
    BareTree(map);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  });
  size_t renderers = 0, vertices = 0;
  for (auto _ : state) {
    engine.sceneManager().LoadNow("Art");
    // The builder has run inside LoadNow by now, so this is the current iteration's time.
    state.SetIterationTime(seconds);
    renderers = RenderWorld::Current().renderers().size();
    vertices = 0;
    // Renderers can share a mesh, so vertices are summed per distinct mesh: ten renderers on one
    // 24-vertex mesh add 24, not 240.
    std::set<const Mesh*> seen;
    for (MeshRenderer* r : RenderWorld::Current().renderers())
      if (seen.insert(r->mesh.get()).second) vertices += r->mesh->vertices.size();
    state.counters["meshes"] = static_cast<double>(seen.size());
    engine.sceneManager().LoadNow("Empty");
  }
  state.SetLabel(name);
  state.counters["renderers"] = static_cast<double>(renderers);
  state.counters["vertices"] = static_cast<double>(vertices);
}
// The arguments 0 to 4 index the five entries of kBenchMaps, so the range has to follow that
// array's length.
BENCHMARK(BM_MapArtDress)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
