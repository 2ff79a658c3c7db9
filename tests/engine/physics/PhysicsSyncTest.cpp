#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsScene.h"

namespace {

using PhysicsSync = PhysicsScene;

// The world only works out again the shapes whose Transform chain or own
// fields changed. Each row changes one thing the footprint comes from, in
// its own lane along z, and a ray along +x must find the near side where the
// change put it after one step.
TEST_F(PhysicsSync, SceneryFollowsEveryKindOfChangeAfterOneStep) {
  struct Case {
    const char* what;
    std::function<void(GameObject& lane)> build;  // near side at x = 5
    std::function<void(GameObject& lane)> change;
    float after;
  };
  auto child = [](GameObject& parent, const char* name, const Vector3& local) -> GameObject& {
    GameObject& go = GameObject::Create(name, &parent.transform());
    go.transform().SetLocalPosition(local);
    return go;
  };
  auto box = [](GameObject& lane) -> BoxCollider& { return *lane.GetComponentInChildren<BoxCollider>(); };
  GameObject* holder = nullptr;
  const std::vector<Case> cases = {
      {"parent moved", [&](GameObject& l) { child(l, "Box", Vector3(5.5f, 0, 0)).AddComponent<BoxCollider>(); },
       [](GameObject& l) { l.transform().Translate(Vector3(2, 0, 0)); }, 7},
      {"parent turned",
       [&](GameObject& l) {
         child(child(l, "Mid", Vector3(6, 0, 0)), "Box", Vector3(0)).AddComponent<BoxCollider>(Vector3(2, 1, 2));
       },
       [](GameObject& l) { l.transform().GetChild(0)->SetLocalEulerAngles(Vector3(0, 45, 0)); }, 6 - std::sqrt(2.0f)},
      {"parent scaled",
       [&](GameObject& l) {
         child(child(l, "Mid", Vector3(6, 0, 0)), "Box", Vector3(0)).AddComponent<BoxCollider>(Vector3(2, 1, 2));
       },
       [](GameObject& l) { l.transform().GetChild(0)->SetLocalScale(Vector3(2, 1, 2)); }, 4},
      {"reparented keeping its local place",
       [&](GameObject& l) {
         child(l, "Box", Vector3(5.5f, 0, 0)).AddComponent<BoxCollider>();
         holder = &Make("Holder", l.transform().position() + Vector3(3, 0, 0));
       },
       [&](GameObject& l) { l.transform().GetChild(0)->SetParent(&holder->transform(), false); }, 8},
      {"box resized", [&](GameObject& l) { child(l, "Box", Vector3(5.5f, 0, 0)).AddComponent<BoxCollider>(); },
       [&](GameObject& l) { box(l).SetSize(Vector3(3, 1, 3)); }, 4},
      {"centre shifted", [&](GameObject& l) { child(l, "Box", Vector3(5.5f, 0, 0)).AddComponent<BoxCollider>(); },
       [&](GameObject& l) { box(l).SetCenter(Vector3(1, 0, 0)); }, 6},
      {"circle grown", [&](GameObject& l) { child(l, "Post", Vector3(6, 0, 0)).AddComponent<CircleCollider>(1.0f); },
       [](GameObject& l) { l.GetComponentInChildren<CircleCollider>()->SetRadius(2); }, 4},
      {"still body teleported",
       [&](GameObject& l) {
         l.AddComponent<Rigidbody>(Rigidbody::BodyType::Static);
         child(l, "Box", Vector3(5.5f, 0, 0)).AddComponent<BoxCollider>();
       },
       [](GameObject& l) { l.transform().SetPosition(l.transform().position() + Vector3(2, 0, 0)); }, 7},
  };

  std::vector<GameObject*> lanes;
  for (size_t i = 0; i < cases.size(); ++i) {
    lanes.push_back(&Make(std::string("Lane") + cases[i].what, Vector3(0, 0, 10.0f * static_cast<float>(i + 1))));
    cases[i].build(*lanes.back());
  }
  auto nearSide = [&](size_t i) {
    RaycastHit hit;
    const Vector3 from(0, 1, lanes[i]->transform().position().z);
    if (!Physics::Raycast(from, Vector3(1, 0, 0), 100, Physics::kAllLayers, hit)) return -1.0f;
    return hit.distance;
  };
  Frames(2);
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_NEAR(nearSide(i), 5, 1e-3) << cases[i].what;
  for (size_t i = 0; i < cases.size(); ++i) cases[i].change(*lanes[i]);
  Frames(1);
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_NEAR(nearSide(i), cases[i].after, 1e-3) << cases[i].what;
  // Left alone, nothing drifts.
  Frames(3);
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_NEAR(nearSide(i), cases[i].after, 1e-3) << cases[i].what;
}

// A step syncs only the bodies something changed for: a trigger flag, a
// layer or a velocity set between steps counts at the next step all the same.
// Each row rolls a ball along +x at a box whose near side is at x = 2.5.
TEST_F(PhysicsSync, FlagsLayersAndVelocitiesSetBetweenStepsCount) {
  Physics::IgnoreLayerCollision(8, 9, true);
  struct Case {
    const char* what;
    bool trigger;  // the box at first
    bool rolling;  // the ball at first
    std::function<void(BoxCollider& box, Rigidbody& ball)> change;
    bool passes;
    const char* heard;  // what the ball's listener hears of the box
  };
  const std::vector<Case> cases = {
      {"left alone", false, true, [](BoxCollider&, Rigidbody&) {}, false, ""},
      {"the box made a trigger", false, true, [](BoxCollider& b, Rigidbody&) { b.SetTrigger(true); }, true, "+Box-Box"},
      {"the trigger made solid", true, true, [](BoxCollider& b, Rigidbody&) { b.SetTrigger(false); }, false, ""},
      {"the box moved to an ignored layer", false, true, [](BoxCollider& b, Rigidbody&) { b.gameObject().SetLayer(9); },
       true, ""},
      {"the ball moved to an ignored layer", false, true,
       [](BoxCollider&, Rigidbody& r) { r.gameObject().SetLayer(9); }, true, ""},
      {"a resting ball set rolling", false, false,
       [](BoxCollider& b, Rigidbody& r) {
         b.SetTrigger(true);
         r.SetVelocity(Vector3(5, 0, 0));
       },
       true, "+Box-Box"},
  };
  std::vector<BoxCollider*> boxes;
  std::vector<Rigidbody*> balls;
  std::vector<std::vector<std::string>*> heard;
  for (size_t i = 0; i < cases.size(); ++i) {
    const float z = 10.0f * static_cast<float>(i);
    GameObject& box = Make("Box", Vector3(3, 0, z));
    box.SetLayer(8);
    boxes.push_back(&box.AddComponent<BoxCollider>());
    boxes.back()->SetTrigger(cases[i].trigger);
    GameObject& ball = Make("Ball", Vector3(0, 0, z));
    ball.SetLayer(8);
    balls.push_back(&ball.AddComponent<Rigidbody>());
    ball.AddComponent<CircleCollider>(0.5f);
    heard.push_back(&Listen(ball));
    if (cases[i].rolling) balls.back()->SetVelocity(Vector3(5, 0, 0));
  }
  Frames(2);  // all are under way (or resting) before anything changes
  for (size_t i = 0; i < cases.size(); ++i) cases[i].change(*boxes[i], *balls[i]);
  Frames(80);
  for (size_t i = 0; i < cases.size(); ++i) {
    const float x = balls[i]->transform().position().x;
    if (cases[i].passes) {
      EXPECT_GT(x, 5) << cases[i].what;
    } else {
      EXPECT_LT(x, 2.1f) << cases[i].what;
    }
    std::string log;
    for (const std::string& e : *heard[i]) log += e;
    EXPECT_EQ(log, cases[i].heard) << cases[i].what;
  }
}

}  // namespace
