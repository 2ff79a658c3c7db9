#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/HeadlessEngine.h"

// Writes "+other" / "-other" into a list the test owns, so the list outlives
// objects that callbacks destroy.
struct TriggerLog : Component {
  std::vector<std::string>* out = nullptr;
  std::function<void(TriggerLog&, Collider&)> onEnter;
  void OnTriggerEnter(Collider& other) override {
    out->push_back("+" + other.gameObject().name);
    if (onEnter) onEnter(*this, other);
  }
  void OnTriggerExit(Collider& other) override { out->push_back("-" + other.gameObject().name); }
};

// One fixed step per frame.
class PhysicsScene : public HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    platform->SetFrameStep(0.02);
  }

  GameObject& Make(const std::string& name, const Vector3& at) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(at);
    return go;
  }
  // The list lives as long as the test, past the engine's tear-down.
  std::vector<std::string>& Listen(GameObject& go, std::function<void(TriggerLog&, Collider&)> onEnter = {}) {
    auto& log = go.AddComponent<TriggerLog>();
    log.out = &logs_.emplace_back();
    log.onEnter = std::move(onEnter);
    return *log.out;
  }
  // A standing character as the game makes one.
  GameObject& Character(const std::string& name, const Vector3& at) {
    GameObject& go = Make(name, at);
    go.tag = "Player";
    go.SetLayer(8);
    go.AddComponent<CharacterController>(0.5f);
    return go;
  }
  GameObject& Wall(const std::string& name, const Vector3& at, const Vector3& size, float yaw = 0) {
    GameObject& go = Make(name, at);
    go.transform().SetEulerAngles(Vector3(0, yaw, 0));
    go.AddComponent<BoxCollider>(size);
    return go;
  }

 private:
  std::deque<std::vector<std::string>> logs_;
};
