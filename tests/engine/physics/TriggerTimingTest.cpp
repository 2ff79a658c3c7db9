#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PhysicsScene.h"

namespace {

using TriggerTiming = PhysicsScene;

// Where the thrown trigger was when each report came in.
struct PlaceLog : Component {
  std::vector<float> enters, exits;
  void OnTriggerEnter(Collider&) override { enters.push_back(transform().position().x); }
  void OnTriggerExit(Collider&) override { exits.push_back(transform().position().x); }
};

// A thrown weapon is told of a contact in the step it begins or ends, where
// it stands then, not a step later when it has already flown on.
TEST_F(TriggerTiming, AMovingTriggerHearsOfContactsInTheStepTheyHappen) {
  struct Case {
    const char* what;
    float speed;
    bool solidTarget;  // a wall, else a standing character's trigger
    Rigidbody::BodyType kind;
  };
  for (const Case& c : {Case{"fast at a wall", 60, true, Rigidbody::BodyType::Dynamic},
                        Case{"slow at a wall", 12, true, Rigidbody::BodyType::Dynamic},
                        Case{"kinematic at a wall", 40, true, Rigidbody::BodyType::Kinematic},
                        Case{"fast at a character", 60, false, Rigidbody::BodyType::Dynamic}}) {
    SCOPED_TRACE(c.what);
    // The target spans x 10..12; the weapon's circle has radius 0.3.
    GameObject& target = Make("Target", Vector3(11, 0, 0));
    if (c.solidTarget) {
      target.AddComponent<BoxCollider>(Vector3(2, 1, 4));
    } else {
      target.AddComponent<Rigidbody>(Rigidbody::BodyType::Kinematic);
      target.AddComponent<BoxCollider>(Vector3(2, 1, 4)).SetTrigger(true);
    }
    GameObject& w = Make("Weapon", Vector3(0.13f, 1, 0));
    auto& rb = w.AddComponent<Rigidbody>(c.kind);
    w.AddComponent<CircleCollider>(0.3f).SetTrigger(true);
    auto& log = w.AddComponent<PlaceLog>();
    rb.SetVelocity(Vector3(c.speed, 0, 0));
    Frames(static_cast<int>(30 / c.speed / 0.02f));
    ASSERT_EQ(log.enters.size(), 1u);
    ASSERT_EQ(log.exits.size(), 1u);
    const float step = c.speed * 0.02f;
    // Touching at the report, and not yet touching one step before.
    EXPECT_GT(log.enters[0] + 0.3f, 10.0f);
    EXPECT_LE(log.enters[0] - step + 0.3f, 10.0f + 1e-4f);
    EXPECT_GT(log.exits[0] - 0.3f, 12.0f);
    EXPECT_LE(log.exits[0] - step - 0.3f, 12.0f + 1e-4f);
    DestroyImmediate(&w);
    DestroyImmediate(&target);
  }
}

}  // namespace
