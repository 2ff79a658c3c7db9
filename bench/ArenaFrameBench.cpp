#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/maps/MapScenes.h"
#include "game/match/AllNodes.h"

#include "BenchEngine.h"

// A whole frame of the busiest arena (FormGamePlay_1, 61 buildings) with a
// crowd of bots: fixed step (FixedUpdates, Box2D, trigger reports) and the
// navigation step, and the scene switch with its mesh build. The counters
// give the cost against a 16.7 ms frame.
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A bot: roams its loop and heads the agent there every fixed tick.
struct BenchBot : Component {
  std::vector<Vector3> loop;
  size_t next = 0;
  Ref<NavMeshAgent> agent;
  void FixedUpdate() override {
    const Vector3 p = transform().position();
    if (std::hypot(p.x - loop[next].x, p.z - loop[next].z) < 3) next = (next + 1) % loop.size();
    agent->SetDestination(loop[next]);
  }
};

// A thrown weapon: flies by velocity, sticks in walls, thrown again after 0.6 s.
struct BenchWeapon : Component {
  Ref<Rigidbody> body;
  Ref<Transform> thrower;
  Vector3 direction{1, 0, 0};
  float flown = 0;
  bool stuck = false;
  int hits = 0;
  void Update() override {
    flown += Time::deltaTime();
    if (flown > 0.6f) {
      const float a = Random::Range(0.0f, 6.2831853f);
      direction = Vector3(std::sin(a), 0, std::cos(a));
      transform().SetPosition(thrower->position() + Vector3(0, 1, 0));
      flown = 0;
      stuck = false;
    }
    body->SetVelocity(stuck ? Vector3(0) : direction * 27.0f);
  }
  void OnTriggerEnter(Collider& other) override {
    if (other.gameObject().tag == "MeshCollider") stuck = true;
    if (other.gameObject().tag == "Leader") ++hits;
  }
};

struct BenchUser : Component {
  Ref<CharacterController> controller;
  Vector3 direction{1, 0, 0};
  int ticks = 0;
  void FixedUpdate() override {
    if (++ticks % 60 == 0) {
      const float a = Random::Range(0.0f, 6.2831853f);
      direction = Vector3(std::sin(a), 0, std::cos(a));
    }
    controller->Move(direction * 6.0f * Time::deltaTime());
  }
};

struct Arena {
  std::vector<BenchBot*> bots;
  std::vector<BenchWeapon*> weapons;
};

// Bots on the start and opponent nodes, the user at the first group's start,
// a few weapons in the air and the six pickups.
Arena Populate(int botCount, int weaponCount) {
  Arena arena;
  AllNodes& nodes = *AllNodes::Instance;
  std::vector<Vector3> spots;
  for (const auto& group : nodes.nodes_Player)
    for (const auto& z : group->node_Zombie) spots.push_back(z->position());
  for (const auto& s : nodes.nodes_StartGame) spots.push_back(s->position());
  for (int i = 0; i < botCount; ++i) {
    GameObject& go = GameObject::Create("Bot" + std::to_string(i));
    go.tag = "Leader";
    go.SetLayer(8);
    go.transform().SetPosition(spots[static_cast<size_t>(i) % spots.size()]);
    go.AddComponent<Rigidbody>(Rigidbody::BodyType::Kinematic);
    go.AddComponent<CircleCollider>(0.5f).SetTrigger(i % 2 == 0);
    auto& agent = go.AddComponent<NavMeshAgent>();
    agent.speed = Random::Range(2.5f, 6.0f);
    agent.acceleration = 12;
    auto& bot = go.AddComponent<BenchBot>();
    bot.agent = &agent;
    for (int n : nodes.getIDNodeMoveAI(i + 1))
      bot.loop.push_back(nodes.nodes_MoveAI[static_cast<size_t>(n)]->position());
    arena.bots.push_back(&bot);
  }
  GameObject& user = GameObject::Create("User");
  user.tag = "Player";
  user.SetLayer(8);
  user.transform().SetPosition(nodes.nodes_Player[0]->node_Player->position());
  user.AddComponent<BenchUser>().controller = &user.AddComponent<CharacterController>(0.5f);
  for (int i = 0; i < weaponCount; ++i) {
    GameObject& go = GameObject::Create("Weapon");
    go.transform().SetPosition(user.transform().position());
    auto& w = go.AddComponent<BenchWeapon>();
    w.body = &go.AddComponent<Rigidbody>(Rigidbody::BodyType::Dynamic);
    go.AddComponent<CircleCollider>(0.3f).SetTrigger(true);
    w.thrower = &user.transform();
    w.flown = 0.1f * static_cast<float>(i);
    w.direction = Vector3(std::sin(1.1f * i), 0, std::cos(1.1f * i));
    arena.weapons.push_back(&w);
  }
  for (int i = 0; i < 6; ++i) {
    GameObject& go = GameObject::Create("Energy");
    go.transform().SetPosition(nodes.nodes_MoveAI[static_cast<size_t>(i * 3)]->position());
    go.AddComponent<CircleCollider>(1.0f).SetTrigger(true);
  }
  return arena;
}

void BM_ArenaFrame(benchmark::State& state) {
  HeadlessPlatform platform("", "");
  platform.SetFrameStep(0.02);  // one fixed step and one navigation step a tick
  Engine engine(platform);
  Random::InitState(11);
  MapScenes::RegisterAll(BenchAssets());
  engine.sceneManager().LoadNow("FormGamePlay_1");
  Arena arena = Populate(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  engine.Run(100);  // past the first plans
  // The tick's part of a 60 Hz frame, in percent.
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.Step();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  int onMesh = 0, hits = 0;
  for (BenchBot* b : arena.bots) onMesh += b->agent->isOnNavMesh();
  for (BenchWeapon* w : arena.weapons) hits += w->hits;
  state.counters["on_mesh"] = onMesh;
  state.counters["hits"] = hits;
  state.counters["pct_of_16.7ms"] = 100.0 * seconds / static_cast<double>(state.iterations()) / kFrame;
}
BENCHMARK(BM_ArenaFrame)->Args({10, 3})->Args({50, 6})->Unit(benchmark::kMicrosecond);

// Switching to the arena, its mesh built, with the crowd and bodies placed
// and the first frame stepped.
void BM_ArenaSceneLoadWithCrowd(benchmark::State& state) {
  HeadlessPlatform platform("", "");
  platform.SetFrameStep(0.02);
  Engine engine(platform);
  Random::InitState(11);
  MapScenes::RegisterAll(BenchAssets());
  SceneManager::RegisterScene("Empty", [](Scene&) {});
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.sceneManager().LoadNow("FormGamePlay_1");
    Populate(50, 6);
    engine.Step();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    engine.sceneManager().LoadNow("Empty");
    state.ResumeTiming();
  }
  state.counters["frames_of_16.7ms"] = seconds / static_cast<double>(state.iterations()) / kFrame;
}
BENCHMARK(BM_ArenaSceneLoadWithCrowd)->Unit(benchmark::kMillisecond);

}  // namespace
