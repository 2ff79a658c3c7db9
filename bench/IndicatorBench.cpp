/*
 * Measures the time and heap allocations spent updating character name tags while their characters
 * move. Set-up makes a camera, a canvas and characters, binds one badge to each character, then
 * steps the engine twice. From there the timed loop bypasses the engine: it moves the transforms
 * and calls FixedUpdate directly on the collected LocationIndicator pointers, which keeps the rest
 * of a frame out of the result.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchEngine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/Indicator.h"
#include "game/characters/LocationIndicator.h"
#include "game/characters/PlayerController.h"
#include "game/match/GameManager.h"
#include "game/match/SceneTables.h"
#include "game/ui/IndicatorBadge.h"

namespace {

// One fixed tick of the 18 name tags of a match: the user's and 17 others
// walking about, some on screen, some past the edges, one behind the camera.
void BM_IndicatorTick(benchmark::State& state) {
  BenchEngine bench;
  bench.platform.SetScreenSize({1080, 1920});
  GameObject& cam = GameObject::Create("Main Camera");
  cam.tag = "MainCamera";
  auto& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 55.0f;
  cam.transform().SetPosition({0, 22, -14.3f});
  cam.transform().LookAt(Vector3(0.0f));

  GameObject& managers = GameObject::Create("Managers");
  managers.SetActive(false);
  GameManager& gm = managers.AddComponent<GameManager>();
  SceneTables& tables = managers.AddComponent<SceneTables>();
  GameManager::instance = &gm;
  SceneTables::current = &tables;

  GameObject& canvas = GameObject::CreateWith<RectTransform>("indicatorCanvas");
  canvas.AddComponent<Canvas>();

  constexpr int kBadges = 18;
  std::vector<CharacterBase*> characters;
  std::vector<Vector3> homes;
  std::vector<LocationIndicator*> ticks;
  for (int i = 0; i < kBadges; ++i) {
    GameObject& go = GameObject::Create("Char_" + std::to_string(i));
    go.SetActive(false);
    CharacterBase& c =
        i == 0 ? static_cast<CharacterBase&>(go.AddComponent<PlayerController>()) : go.AddComponent<CharacterBase>();
    if (i == 0) tables.playerInstance = static_cast<PlayerController*>(&c);
    GameObject& centre = GameObject::Create("obj_CenterIndicator", &go.transform());
    centre.transform().SetLocalPosition({0, 1, 0});
    c.obj_CenterIndicator = &centre;
    c.namePlayer = "Name" + std::to_string(i);
    c.level = i % 5;
    // A ring of spots from near the user out past the screen edges; the last one behind the camera.
    const float angle = static_cast<float>(i) * 0.7f;
    // Badge 0 stands 2 units from the origin the camera looks at and badge 16 stands 42 away, each
    // 0.7 rad further round than the one before.
    const float radius = 2.0f + static_cast<float>(i) * 2.5f;
    Vector3 home(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius);
    if (i == kBadges - 1) home = Vector3(-5.0f, 30.0f, -30.0f);
    go.transform().SetPosition(home);
    characters.push_back(&c);
    homes.push_back(home);

    GameObject& badge = IndicatorBadge::Build(&canvas.transform());
    Indicator& indicator = *badge.GetComponent<Indicator>();
    indicator.setUpIndicator(&c);
    ticks.push_back(indicator.locationIndicator.get());
  }
  bench.engine.Step();
  bench.engine.Step();

  float t = 0.0f;
  const long long before = BenchAllocations();
  for (auto _ : state) {
    // A small sway: each stays on its side of the screen edge, as in a few ticks of play.
    t += 0.02f;
    // The offset is added to the stored home, not to the current position, so the sway stays
    // within 0.3 units and cannot drift however many iterations run. Adding i puts the characters
    // out of step.
    for (int i = 0; i < kBadges; ++i) {
      characters[static_cast<size_t>(i)]->transform().SetPosition(
          homes[static_cast<size_t>(i)] + Vector3(std::sin(t + static_cast<float>(i)) * 0.3f, 0.0f, 0.0f));
    }
    for (LocationIndicator* tick : ticks) tick->FixedUpdate();
  }
  // Taken before the counters are filled in, since inserting those entries allocates too.
  const long long made = BenchAllocations() - before;
  state.counters["allocs_per_tick"] =
      static_cast<double>(made) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  // An inverted rate, elapsed time over iterations times 18: a tick of 3.6 microseconds reads as
  // 200 ns per badge.
  state.counters["ns_per_badge"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBadges,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Both globals point at components belonging to this function's own engine, so they are cleared
  // before it goes out of scope and a later bench cannot pick up dangling pointers.
  GameManager::instance = nullptr;
  SceneTables::current = nullptr;
}
BENCHMARK(BM_IndicatorTick);

}  // namespace
