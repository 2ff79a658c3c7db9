#include "game/characters/DestroyObj.h"
#include "support/HeadlessEngine.h"

namespace {

using DestroyObjTest = HeadlessEngine;

// Switched off a lifetime after each activation; a task from an earlier
// activation does not cut the next one short.
TEST_F(DestroyObjTest, DisablesALifetimeAfterEachActivation) {
  GameObject& o = GameObject::Create("popup_text");
  auto& timed = o.AddComponent<DestroyObj>();
  timed.isDisable = true;
  Frames(54);  // 0.9 s
  EXPECT_TRUE(o.activeSelf());
  Frames(12);
  EXPECT_FALSE(o.activeSelf());

  o.SetActive(true);
  Frames(30);
  o.SetActive(false);
  o.SetActive(true);
  Frames(36);  // 1.1 s after the first of these, 0.6 s after the second
  EXPECT_TRUE(o.activeSelf());
  Frames(30);
  EXPECT_FALSE(o.activeSelf());
}

TEST_F(DestroyObjTest, DestroysAfterItsLifetime) {
  GameObject& o = GameObject::Create("spark");
  o.AddComponent<DestroyObj>();
  Ref<GameObject> ref(&o);
  Frames(54);
  EXPECT_TRUE(ref);
  Frames(12);
  EXPECT_FALSE(ref);
}

}  // namespace
