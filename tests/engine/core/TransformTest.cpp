#include <gtest/gtest.h>

#include "support/HeadlessEngine.h"

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

using Transforms = HeadlessEngine;

TEST_F(Transforms, EulerAnglesRoundTripInDegrees) {
  const Vector3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 60}, {10, 200, 350}, {80, 10, 5}, {0, 270, 0}};
  for (const Vector3& e : cases) {
    Vector3 back = Quat::ToEuler(Quat::Euler(e));
    // Same rotation even where the angles are written another way.
    EXPECT_LT(Quat::Angle(Quat::Euler(back), Quat::Euler(e)), 0.01f);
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
  ExpectNear(child.position(), {0, 0, -24});  // moved with its parent
}

TEST_F(Transforms, LookAtFindAndSiblingOrder) {
  Transform& t = GameObject::Create("t").transform();
  t.SetPosition({1, 0, 1});
  t.LookAt(Vector3(1, 0, 5));
  ExpectNear(t.forward(), {0, 0, 1});
  t.LookAt(Vector3(-3, 0, 1));
  ExpectNear(t.forward(), {-1, 0, 0});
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
  t.SetParent(&c);  // a parent can't go under its own child
  EXPECT_EQ(t.parent(), nullptr);
}

}  // namespace
