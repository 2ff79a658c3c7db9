#pragma once

#include "engine/core/Core.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "support/HeadlessEngine.h"

// A 40 x 40 ground with a 10 x 10 building in the middle, built at once.
class NavScene : public HeadlessEngine {
 protected:
  static constexpr float kHalfBuilding = 5.0f;

  void SetUp() override {
    HeadlessEngine::SetUp();
    platform->SetFrameStep(0.02);
    auto& ground = GameObject::Create("Ground").AddComponent<NavMeshSurface>();
    ground.size = {40, 40};
    AddBox("Building", {0, 0, 0}, {10, 6, 10});
  }

  static NavMeshObstacle& AddBox(const char* name, Vector3 at, Vector3 size) {
    auto& box = GameObject::Create(name).AddComponent<NavMeshObstacle>();
    box.transform().SetPosition(at);
    box.center = {0, size.y / 2, 0};
    box.size = size;
    return box;
  }

  // How far p is from the building's walls (0 inside it).
  static float Clearance(const Vector3& p) {
    return std::hypot(std::max(std::abs(p.x) - kHalfBuilding, 0.0f), std::max(std::abs(p.z) - kHalfBuilding, 0.0f));
  }
  // Inside the building or nearer its walls than an agent's radius (less a cell of build slack).
  static bool InsideBuilding(const Vector3& p) { return Clearance(p) < 0.5f - 0.25f; }

  NavMeshAgent& AddAgent(Vector3 at) {
    GameObject& go = GameObject::Create("Agent");
    go.transform().SetPosition(at);
    auto& agent = go.AddComponent<NavMeshAgent>();
    agent.speed = 6;
    agent.acceleration = 20;
    return agent;
  }
};
