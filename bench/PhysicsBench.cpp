#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace {

// An empty scene with 80 buildings in a grid over a 100 x 100 map, turned
// and on alternating layers when asked.
void PlaceBuildings(Engine& engine, bool turned) {
  SceneManager::RegisterScene("Bench", [](Scene&) {});
  engine.sceneManager().LoadNow("Bench");
  for (int i = 0; i < 80; ++i) {
    GameObject& go = GameObject::Create("Building");
    go.transform().SetPosition(Vector3(-45.0f + 10.0f * (i % 10), 0, -45.0f + 12.0f * (i / 10)));
    if (turned) {
      go.transform().SetEulerAngles(Vector3(0, 15.0f * i, 0));
      go.SetLayer(i % 2 ? 13 : 0);
    }
    go.AddComponent<BoxCollider>(Vector3(4, 6, 3));
  }
}

// An arena's worth of physics: 80 buildings and walls on a 100 x 100 map,
// 60 moving things (characters and thrown weapons) criss-crossing it, each
// with a trigger, so contacts begin and end every step. Measures one fixed
// step of the physics world: sync in, Box2D step, write back, reports.
void BM_PhysicsFixedStep(benchmark::State& state) {
  HeadlessPlatform platform("", "");
  Engine engine(platform);
  PlaceBuildings(engine, true);
  std::vector<Rigidbody*> movers;
  for (int i = 0; i < 60; ++i) {
    GameObject& go = GameObject::Create("Mover");
    go.SetLayer(8);
    go.tag = "Player";
    float a = 0.37f * i;
    go.transform().SetPosition(Vector3(40 * std::cos(a), 0, 40 * std::sin(a)));
    auto& rb = go.AddComponent<Rigidbody>(i % 2 ? Rigidbody::BodyType::Kinematic : Rigidbody::BodyType::Dynamic);
    go.AddComponent<CircleCollider>(0.5f).SetTrigger(i % 3 == 0);
    rb.SetVelocity(Vector3(-6 * std::cos(a + 0.3f), 0, -6 * std::sin(a + 0.3f)));
    movers.push_back(&rb);
  }
  PhysicsWorld& world = PhysicsWorld::Current();
  world.FixedStep(0.02f);
  int64_t steps = 0;
  for (auto _ : state) {
    world.FixedStep(0.02f);
    // Turn the movers round now and then so they keep crossing the map.
    if (++steps % 400 == 0) {
      for (Rigidbody* rb : movers) rb->SetVelocity(-rb->velocity());
    }
  }
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);

// One short Move of a character among the same buildings.
void BM_CharacterMove(benchmark::State& state) {
  HeadlessPlatform platform("", "");
  Engine engine(platform);
  PlaceBuildings(engine, false);
  GameObject& player = GameObject::Create("Player");
  player.transform().SetPosition(Vector3(-40, 0, -43));
  auto& cc = player.AddComponent<CharacterController>(0.5f);
  float dir = 1;
  double travelled = 0;
  for (auto _ : state) {
    Vector3 moved = cc.Move(Vector3(0.12f * dir, 0, 0.03f * dir));
    travelled += std::abs(moved.x) + std::abs(moved.z);
    if (std::abs(player.transform().position().x) > 44 || moved.x == 0) dir = -dir;
  }
  state.counters["moved_per_call"] = travelled / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CharacterMove);

}  // namespace
