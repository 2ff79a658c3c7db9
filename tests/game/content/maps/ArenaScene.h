#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/maps/MapLoader.h"
#include "game/content/maps/MapScenes.h"
#include "game/match/AllNodes.h"
#include "support/HeadlessEngine.h"

// Stand-ins for the match's characters, built the way the game builds them,
// on a real map scene. They exercise the engine only: no match rules.
namespace arena {

inline float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Distance on the ground to the nearest building or wall (0 inside one).
inline float Clearance(const MapData& map, const Vector3& p) {
  float best = 1e9f;
  auto measure = [&](const MapData::Box& box) {
    const float a = glm::radians(box.yaw), c = std::cos(a), s = std::sin(a);
    const float dx = p.x - box.center.x, dz = p.z - box.center.y;
    const float lx = dx * c - dz * s, lz = dx * s + dz * c;
    best = std::min(
        best, std::hypot(std::max(std::abs(lx) - box.size.x / 2, 0.0f), std::max(std::abs(lz) - box.size.y / 2, 0.0f)));
  };
  for (const auto& b : map.buildings) measure(b.box);
  for (const auto& w : map.walls) measure(w.box);
  return best;
}

// Nearer than `margin` to a building or wall (by default an agent's radius less a build cell).
inline bool InSolid(const MapData& map, const Vector3& p, float margin = 0.25f) {
  const Vector2 g(p.x, p.z);
  for (const auto& b : map.buildings)
    if (MapLoader::Inside(b.box, g, margin)) return true;
  for (const auto& w : map.walls)
    if (MapLoader::Inside(w.box, g, margin)) return true;
  return false;
}

// A character's charge from an energy pickup.
struct Charge : Component {
  int energy = 0;
};

// A bot: roams its loop of roaming nodes, deciding in the fixed tick and
// heading the agent there every tick, as the bot tick does.
struct Roamer : Component {
  std::vector<Vector3> loop;
  size_t next = 0;
  int reached = 0;
  float arriveDistance = 3.0f;
  Ref<NavMeshAgent> agent;

  void FixedUpdate() override {
    if (loop.empty() || !agent) return;
    if (Flat(transform().position(), loop[next]) < arriveDistance) {
      next = (next + 1) % loop.size();
      ++reached;
    }
    agent->SetDestination(loop[next]);
  }
};

// The user: the joystick direction times the speed, moved in the fixed tick.
struct Walker : Component {
  Vector3 direction{0, 0, 0};
  float speed = 6.0f;
  Ref<CharacterController> controller;
  void FixedUpdate() override {
    if (controller) controller->Move(direction * speed * Time::deltaTime());
  }
};

// A thrown weapon: velocity set every frame, sticks in "MeshCollider"
// walls, takes a character ("Player" or "Leader") once and is spent by it.
struct Thrown : Component {
  Vector3 direction{1, 0, 0};
  float speed = 30.0f;
  bool stuck = false;
  std::string firstHit;
  std::vector<std::string> log;  // every tagged contact begin, in order
  Ref<Rigidbody> body;

  void Update() override {
    if (body) body->SetVelocity(stuck ? Vector3(0) : direction * speed);
  }
  void OnTriggerEnter(Collider& other) override {
    const GameObject& go = other.gameObject();
    if (go.tag == "MeshCollider") {
      log.push_back("wall " + go.name);
      stuck = true;
      if (body) body->SetVelocity(Vector3(0));
    } else if (go.tag == "Player" || go.tag == "Leader") {
      log.push_back(go.name);
      if (firstHit.empty() && !stuck) firstHit = go.name;
    }
  }
};

// An energy pickup: the first character to touch it takes it; it switches off.
struct Pickup : Component {
  Ref<Collider> volume;
  std::vector<std::string> takenBy;
  void OnTriggerEnter(Collider& other) override {
    const GameObject& go = other.gameObject();
    if (go.tag != "Player" && go.tag != "Leader") return;
    Charge* c = go.GetComponent<Charge>();
    if (!c) return;
    if (c->energy == 0) c->energy = 1;
    takenBy.push_back(go.name);
    if (volume) volume->SetEnabled(false);
  }
};

// A real map scene (FormGamePlay_1 by default) with characters added on top.
class ArenaScene : public HeadlessEngine {
 protected:
  static constexpr int kCharacterLayer = 8;
  static constexpr float kRadius = 0.5f;

  void SetUp() override {
    HeadlessEngine::SetUp();
    MapScenes::RegisterAll(std::filesystem::path(ZANDORO_SOURCE_DIR) / "assets");
  }

  // A fresh engine, as a second run of the program would have.
  void Restart() {
    engine.reset();
    platform.reset();
    std::filesystem::remove_all(folder);
    HeadlessEngine::SetUp();
    MapScenes::RegisterAll(std::filesystem::path(ZANDORO_SOURCE_DIR) / "assets");
  }

  const MapData& Load(const std::string& name = "FormGamePlay_1") {
    if (!engine->sceneManager().LoadNow(name)) throw std::runtime_error("no scene " + name);
    return *MapScenes::Get(name);
  }

  // A bot as the match makes one: agent, kinematic body, circle collider.
  Roamer& Bot(const std::string& name, const Vector3& at, int idChar, bool triggerCollider, float speed,
              float acceleration) {
    GameObject& go = GameObject::Create(name);
    go.tag = "Leader";
    go.SetLayer(kCharacterLayer);
    go.transform().SetPosition(at);
    go.AddComponent<Rigidbody>(Rigidbody::BodyType::Kinematic);
    go.AddComponent<CircleCollider>(kRadius).SetTrigger(triggerCollider);
    go.AddComponent<Charge>();
    auto& agent = go.AddComponent<NavMeshAgent>();
    agent.radius = kRadius;
    agent.speed = speed;
    agent.acceleration = acceleration;
    auto& roamer = go.AddComponent<Roamer>();
    roamer.agent = &agent;
    for (int i : AllNodes::Instance->getIDNodeMoveAI(idChar))
      roamer.loop.push_back(AllNodes::Instance->nodes_MoveAI[static_cast<size_t>(i)]->position());
    return roamer;
  }

  Walker& User(const Vector3& at) {
    GameObject& go = GameObject::Create("User");
    go.tag = "Player";
    go.SetLayer(kCharacterLayer);
    go.transform().SetPosition(at);
    go.AddComponent<Charge>();
    auto& walker = go.AddComponent<Walker>();
    walker.controller = &go.AddComponent<CharacterController>(kRadius);
    return walker;
  }

  Thrown& Throw(const Vector3& from, const Vector3& direction, float speed, float radius = 0.3f) {
    GameObject& go = GameObject::Create("Weapon");
    go.transform().SetPosition(from);
    auto& thrown = go.AddComponent<Thrown>();
    thrown.direction = glm::normalize(direction);
    thrown.speed = speed;
    thrown.body = &go.AddComponent<Rigidbody>(Rigidbody::BodyType::Dynamic);
    thrown.body->SetVelocity(thrown.direction * speed);
    go.AddComponent<CircleCollider>(radius).SetTrigger(true);
    return thrown;
  }

  Pickup& Energy(const Vector3& at) {
    GameObject& go = GameObject::Create("Energy");
    go.transform().SetPosition(at);
    auto& volume = go.AddComponent<CircleCollider>(1.0f);
    volume.SetTrigger(true);
    auto& pickup = go.AddComponent<Pickup>();
    pickup.volume = &volume;
    return pickup;
  }

  static void AppendBits(std::vector<uint32_t>& out, const Vector3& v) {
    for (float f : {v.x, v.y, v.z}) {
      uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      out.push_back(bits);
    }
  }
};

}  // namespace arena
