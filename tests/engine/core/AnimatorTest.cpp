/*
 * Checks Animator as a store of named parameters with a clock of its own. A name hashes to an int
 * id, and either one reaches the same parameter. The clock tests set a frame step of 0.1 s, run
 * whole frames through the headless engine and compare time() before and after, so an expected
 * advance is frames * 0.1 * time scale * speed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string_view>

#include "engine/core/Animator.h"
#include "support/HeadlessEngine.h"

namespace {

TEST(AnimatorHash, IsThirtyTwoBitFnv1aOfTheName) {
  struct Case {
    std::string_view name;
    uint32_t hash;
  };
  // Reference values of 32-bit FNV-1a.
  for (const Case& c : {Case{"", 0x811c9dc5u}, Case{"a", 0xe40c292cu}, Case{"foobar", 0xbf9cf968u}}) {
    // The id is a signed int, and these hashes have the top bit set, so they are compared as
    // unsigned.
    EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash(c.name)), c.hash) << c.name;
  }
  std::set<int> ids;
  for (std::string_view n : {"IsIdle", "IsDead", "IsAttack", "IsWalk", "IsWin", "IsDance", "IsUlti", "Open"})
    ids.insert(Animator::StringToHash(n));
  // A set drops duplicates, so a size of eight means that no two of these names share an id.
  EXPECT_EQ(ids.size(), 8u);
}

using AnimatorClock = HeadlessEngine;

TEST_F(AnimatorClock, ParametersKeepTheirValuesAndTriggersFireOnce) {
  Animator& a = GameObject::Create("a").AddComponent<Animator>();
  EXPECT_FALSE(a.HasParameter("IsIdle"));
  EXPECT_FALSE(a.GetBool("IsIdle"));
  EXPECT_EQ(a.GetFloat("Speed"), 0.0f);

  a.SetBool("IsIdle", true);
  a.SetFloat("Speed", 2.5f);
  EXPECT_TRUE(a.GetBool(Animator::StringToHash("IsIdle")));
  EXPECT_TRUE(a.HasParameter("IsIdle"));
  EXPECT_EQ(a.GetFloat("Speed"), 2.5f);

  a.SetTrigger("Open");
  EXPECT_TRUE(a.ConsumeTrigger("Open"));
  EXPECT_FALSE(a.ConsumeTrigger("Open"));
  // A reset drops a trigger that is still waiting, so the next consume finds nothing.
  a.SetTrigger("Open");
  a.ResetTrigger("Open");
  EXPECT_FALSE(a.ConsumeTrigger("Open"));
  EXPECT_FALSE(a.ConsumeTrigger("Never"));
}

TEST_F(AnimatorClock, RunsOnGameTimeTimesSpeedOnlyWhileEnabledAndActive) {
  platform->SetFrameStep(0.1);
  GameObject& go = GameObject::Create("a");
  Animator& a = go.AddComponent<Animator>();
  Frames(1);
  // Measured after one frame, so what the first frame adds does not matter.
  const float t0 = a.time();
  Frames(5);
  EXPECT_NEAR(a.time() - t0, 0.5f, 1e-5);

  a.speed = 2.0f;
  Frames(5);
  EXPECT_NEAR(a.time() - t0, 1.5f, 1e-5);

  Time::SetTimeScale(0.5f);
  Frames(2);
  // Two frames at half time scale and double speed add 2 * 0.1 * 0.5 * 2 = 0.2.
  EXPECT_NEAR(a.time() - t0, 1.7f, 1e-5);
  Time::SetTimeScale(1.0f);
  a.speed = 1.0f;

  const float held = a.time();
  a.SetEnabled(false);
  Frames(4);
  EXPECT_EQ(a.time(), held);
  a.SetEnabled(true);
  go.SetActive(false);
  Frames(4);
  EXPECT_EQ(a.time(), held);
  go.SetActive(true);
  Frames(1);
  // Only the one new frame counts; the eight frames spent disabled or inactive are not caught up.
  EXPECT_NEAR(a.time(), held + 0.1f, 1e-5);

  // A speed below zero stops the clock instead of running it back.
  a.speed = -1.0f;
  Frames(3);
  EXPECT_NEAR(a.time(), held + 0.1f, 1e-5);
}

TEST_F(AnimatorClock, TimeSinceChangeCountsFromTheLastRealChange) {
  platform->SetFrameStep(0.1);
  Animator& a = GameObject::Create("a").AddComponent<Animator>();
  Frames(3);
  // Never set: counts from the start.
  EXPECT_NEAR(a.TimeSinceChange("IsAttack"), a.time(), 1e-5);

  a.SetBool("IsAttack", true);
  Frames(2);
  a.SetBool("IsAttack", true);  // the same value again is no change
  Frames(2);
  // Four frames since the real change; had the repeated set counted, this would be 0.2.
  EXPECT_NEAR(a.TimeSinceChange("IsAttack"), 0.4f, 1e-5);

  a.SetBool("IsAttack", false);
  Frames(1);
  EXPECT_NEAR(a.TimeSinceChange("IsAttack"), 0.1f, 1e-5);

  // A disabled animator's clock holds, and so does the time since a change.
  a.SetEnabled(false);
  Frames(5);
  EXPECT_NEAR(a.TimeSinceChange("IsAttack"), 0.1f, 1e-5);
}

}  // namespace
