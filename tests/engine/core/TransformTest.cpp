/*
 * Checks rotations, parent and child poses, lookups, sibling order and change notices on
 * Transforms in a headless engine. Poses are set on small trees and read back in world or local
 * terms, with a tolerance for float rounding. The notice test works through a table of tree
 * changes in which each step starts from the tree the step before it left, so the order of the
 * entries matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/TransformWatcher.h"
#include "support/HeadlessEngine.h"

namespace {

// The tolerance is absolute and applies to each axis separately. Failures are reported at these
// lines, not at the caller's.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

using Transforms = HeadlessEngine;

struct Counter final : TransformWatcher {
  // Runs on without a reset; tests compare the count before and after a change.
  int heard = 0;
  void TransformChanged() override { ++heard; }
};

TEST_F(Transforms, EulerAnglesRoundTripInDegrees) {
  const Vector3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 60}, {10, 200, 350}, {80, 10, 5}, {0, 270, 0}};
  for (const Vector3& e : cases) {
    Vector3 back = Quat::ToEuler(Quat::Euler(e));
    // Same rotation even where the angles are written another way.
    EXPECT_LT(Quat::Angle(Quat::Euler(back), Quat::Euler(e)), 0.01f);
    // With x near 90 degrees, y and z turn about the same axis and can be split in many ways, so
    // only the rotation is comparable there.
    if (e.x < 89) ExpectNear(back, e, 0.01f);
  }
  ExpectNear(Quat::Euler({0, 90, 0}) * Vector3(0, 0, 1), {1, 0, 0});   // a right turn about y
  ExpectNear(Quat::Euler({90, 0, 0}) * Vector3(0, 0, 1), {0, -1, 0});  // pitch down
}

TEST_F(Transforms, HierarchyKeepsWorldPoseAndMapsPoints) {
  Transform& parent = GameObject::Create("p").transform();
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale(Vector3(2));
  Transform& child = GameObject::Create("c", &parent).transform();
  child.SetLocalPosition({0, 0, 1});
  // The child's z offset of 1 is doubled by the scale and turned onto world x: 10 + 2 = 12.
  ExpectNear(child.position(), {12, 0, 0});
  ExpectNear(child.forward(), {1, 0, 0});
  ExpectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0});
  ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});

  child.SetParent(nullptr);  // world pose stays
  ExpectNear(child.position(), {12, 0, 0});
  ExpectNear(child.lossyScale(), {2, 2, 2});
  child.SetParent(&parent, false);  // local values stay
  ExpectNear(child.localPosition(), {12, 0, 0});
  parent.SetPosition({0, 0, 0});
  // Local x 12 is scaled to 24, and the quarter turn about y takes +x to -z.
  ExpectNear(child.position(), {0, 0, -24});  // moved with its parent
}

TEST_F(Transforms, LookAtFindAndSiblingOrder) {
  Transform& t = GameObject::Create("t").transform();
  t.SetPosition({1, 0, 1});
  t.LookAt(Vector3(1, 0, 5));
  ExpectNear(t.forward(), {0, 0, 1});
  t.LookAt(Vector3(-3, 0, 1));
  ExpectNear(t.forward(), {-1, 0, 0});
  // The angle is read back as 270, not -90.
  ExpectNear(t.eulerAngles(), {0, 270, 0}, 0.01f);

  Transform& a = GameObject::Create("a", &t).transform();
  Transform& b = GameObject::Create("b", &t).transform();
  Transform& c = GameObject::Create("c", &b).transform();
  EXPECT_EQ(t.Find("b/c"), &c);
  EXPECT_EQ(t.Find("x"), nullptr);
  EXPECT_TRUE(c.IsChildOf(t));
  a.SetAsLastSibling();
  EXPECT_EQ(t.GetChild(0), &b);
  EXPECT_EQ(a.GetSiblingIndex(), 1);
  a.SetSiblingIndex(0);
  EXPECT_EQ(t.GetChild(0), &a);
  // t is above b, which is above c, so this would close a loop. The call is refused and t stays a
  // root.
  t.SetParent(&c);  // a parent can't go under its own child
  EXPECT_EQ(t.parent(), nullptr);
}

// A watcher hears every change of its Transform or one above it, and none
// elsewhere, however the tree is rearranged.
TEST_F(Transforms, WatchersHearChangesFromAboveOnly) {
  Transform& root = GameObject::Create("root").transform();
  Transform& arm = GameObject::Create("arm", &root).transform();
  Transform& hand = GameObject::Create("hand", &arm).transform();
  Transform& other = GameObject::Create("other", &root).transform();
  Transform& elsewhere = GameObject::Create("elsewhere").transform();
  Counter hands, arms;
  hands.Watch(&hand);
  struct Case {
    const char* what;
    std::function<void()> change;
    // How many notices each watcher must get from this one step, not a running total.
    int handHeard, armHeard;
  };
  const std::vector<Case> cases = {
      {"the hand moves",
       [&] {
         hand.SetLocalPosition({1, 0, 0});
       },
       1, 0},
      {"the root turns",
       [&] {
         root.SetRotation(Quat::Euler({0, 30, 0}));
       },
       1, 0},
      {"the arm scales",
       [&] {
         arm.SetLocalScale({2, 2, 2});
       },
       1, 0},
      {"a sibling branch moves",
       [&] {
         other.SetLocalPosition({3, 0, 0});
       },
       0, 0},
      {"another tree moves",
       [&] {
         elsewhere.SetPosition({0, 0, 4});
       },
       0, 0},
      {"the arm is watched too", [&] { arms.Watch(&arm); }, 0, 0},
      {"the root moves",
       [&] {
         // The hand is two levels below the root, yet one move brings each watcher one notice, not
         // one for every level passed.
         root.SetPosition({1, 0, 1});
       },
       1, 1},
      {"the arm goes under the other tree", [&] { arm.SetParent(&elsewhere); }, 1, 1},
      {"the old root moves",
       [&] {
         // The arm took the hand along to the other tree, so the old root is no longer above
         // either watcher.
         root.SetPosition({2, 0, 2});
       },
       0, 0},
      {"the new root moves",
       [&] {
         elsewhere.SetPosition({0, 0, 5});
       },
       1, 1},
      {"the hand is let go", [&] { hands.Watch(nullptr); }, 0, 0},
      {"the arm moves",
       [&] {
         arm.SetLocalPosition({0, 1, 0});
       },
       0, 1},
      {"the arm comes back without moving", [&] { arm.SetParent(&root, false); }, 0, 1},
      {"the other tree moves",
       [&] {
         // The arm is under root again. Its return counted as a change although its local values
         // were kept, because its parent differs.
         elsewhere.SetPosition({0, 0, 6});
       },
       0, 0},
  };
  for (const Case& c : cases) {
    const int hand0 = hands.heard, arm0 = arms.heard;
    c.change();
    EXPECT_EQ(hands.heard - hand0, c.handHeard) << c.what;
    EXPECT_EQ(arms.heard - arm0, c.armHeard) << c.what;
  }

  // A watcher that goes first leaves nothing behind, and a Transform that
  // goes first (its children with it) lets its watchers go.
  {
    Counter brief;
    brief.Watch(&hand);
  }
  // brief is gone by now. Had it stayed registered, this move would call into a dead object.
  hand.SetLocalPosition({0, 0, 1});
  GameObject& doomed = GameObject::Create("doomed");
  Counter onDoomed, onChild;
  onDoomed.Watch(&doomed.transform());
  onChild.Watch(&GameObject::Create("child", &doomed.transform()).transform());
  // Takes effect at once, so the watchers can be checked without running a frame.
  DestroyImmediate(&doomed);
  EXPECT_EQ(onDoomed.watched(), nullptr);
  EXPECT_EQ(onChild.watched(), nullptr);
  // No count is checked here; the move sends notices through the tree once more after the
  // removals, with arms still watching.
  root.SetPosition({0, 0, 0});
}

}  // namespace
