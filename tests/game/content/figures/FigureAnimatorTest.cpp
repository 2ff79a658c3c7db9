#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/Resources.h"
#include "game/characters/FigureRig.h"
#include "game/content/figures/FigureAnimator.h"
#include "game/content/figures/FigurePoses.h"
#include "game/content/figures/FigureSkeleton.h"
#include "game/content/scenes/GameModels.h"
#include "support/HeadlessEngine.h"

namespace {

using S = CharSkin_Skeleton;

Transform& Bone(const char* name, Transform& parent, const Vector3& worldPos) {
  Transform& t = GameObject::Create(name, &parent).transform();
  t.SetPosition(worldPos);
  t.SetRotation(Quaternion(1, 0, 0, 0));
  return t;
}

// A small figure about 4 tall standing at the origin. Its tree differs from
// the pose code's on purpose: the feet hang under the hips, the arms under a
// turned holder the rig does not know about.
struct Figure {
  GameObject* root = nullptr;
  Animator* animator = nullptr;
  FigureRig* rig = nullptr;
  FigureAnimator* poser = nullptr;

  Transform* slot(S s) const { return rig->Slot(s); }

  static Figure Human(FigureRig::Kind kind = FigureRig::Kind::Human) {
    Figure f;
    f.root = &GameObject::Create("Figure");
    f.rig = &f.root->AddComponent<FigureRig>();
    f.rig->kind = kind;
    f.animator = &f.root->AddComponent<Animator>();
    Transform& r = f.root->transform();
    Transform& hips = Bone("Spine", r, {0, 1.2f, 0});
    Transform& chest = Bone("Spine2", hips, {0, 1.9f, 0});
    Transform& head = Bone("Head", chest, {0, 3.2f, 0});
    Transform& pants = Bone("Pants", hips, {0, 1.2f, 0});
    Transform& holder = GameObject::Create("ArmHolder", &chest).transform();
    holder.SetLocalPosition({0, 0.3f, 0});
    holder.SetLocalEulerAngles({0, 90, 0});
    Transform& ls = Bone("L_Shoulder", holder, {-0.6f, 2.2f, 0});
    Transform& la = Bone("L_Arm", ls, {-0.6f, 2.2f, 0});
    Transform& lf = Bone("L_ForeArm", la, {-0.7f, 1.8f, 0});
    Transform& lh = Bone("L_Hand", lf, {-0.8f, 1.4f, 0});
    Transform& rs = Bone("r_Shoulder", holder, {0.6f, 2.2f, 0});
    Transform& ra = Bone("r_Arm", rs, {0.6f, 2.2f, 0});
    Transform& rf = Bone("r_ForeArm", ra, {0.7f, 1.8f, 0});
    Transform& rh = Bone("R_Hand", rf, {0.8f, 1.4f, 0});
    Transform& rc = Bone("rightHandContainer", rh, {0.8f, 1.4f, 0});
    Transform& lfoot = Bone("L_Foot", hips, {-0.35f, 0.15f, 0});
    Transform& rfoot = Bone("R_Foot", hips, {0.35f, 0.15f, 0});
    auto& slots = f.rig->slots;
    auto set = [&](S s, Transform& t) { slots[static_cast<size_t>(s)] = &t; };
    set(S::Spine, hips);
    set(S::Spine2, chest);
    set(S::Head, head);
    set(S::Pants, pants);
    set(S::L_Shoulder, ls);
    set(S::L_Arm, la);
    set(S::L_ForeArm, lf);
    set(S::L_Hand, lh);
    set(S::R_Hand, rh);
    set(S::L_Foot, lfoot);
    set(S::R_Foot, rfoot);
    f.rig->r_Shoulder = &rs;
    f.rig->r_Arm = &ra;
    f.rig->r_ForeArm = &rf;
    f.rig->rightHandContainer = &rc;
    f.poser = &f.root->AddComponent<FigureAnimator>();
    return f;
  }

  static Figure Dog() {
    Figure f;
    f.root = &GameObject::Create("Dog");
    f.rig = &f.root->AddComponent<FigureRig>();
    f.rig->kind = FigureRig::Kind::Dog;
    f.animator = &f.root->AddComponent<Animator>();
    Transform& r = f.root->transform();
    Transform& hips = Bone("Spine", r, {0, 1.0f, -0.6f});
    Transform& chest = Bone("Spine2", hips, {0, 1.0f, 0.6f});
    Transform& head = Bone("Head", chest, {0, 1.5f, 1.1f});
    f.rig->slots[static_cast<size_t>(S::Spine)] = &hips;
    f.rig->slots[static_cast<size_t>(S::Spine2)] = &chest;
    f.rig->slots[static_cast<size_t>(S::Head)] = &head;
    f.rig->legs = {&Bone("Leg_FL", chest, {-0.35f, 0.9f, 0.6f}), &Bone("Leg_FR", chest, {0.35f, 0.9f, 0.6f}),
                   &Bone("Leg_BL", hips, {-0.35f, 0.9f, -0.6f}), &Bone("Leg_BR", hips, {0.35f, 0.9f, -0.6f})};
    f.rig->tail = &Bone("Tail", hips, {0, 1.1f, -1.1f});
    f.poser = &f.root->AddComponent<FigureAnimator>();
    return f;
  }

  // One of the game's own figures, its parts looked up (the poser may be missing).
  static Figure Of(GameObject* go) {
    Figure f;
    f.root = go;
    f.rig = go->GetComponent<FigureRig>();
    f.animator = go->GetComponent<Animator>();
    f.poser = go->GetComponent<FigureAnimator>();
    return f;
  }

  // Sets exactly these booleans on and the rest of the game's ones off.
  void Only(const std::vector<std::string>& on) const {
    for (const char* n : {"IsIdle", "IsDead", "IsAttack", "IsUlti", "IsWin", "IsDance", "IsWalk"})
      animator->SetBool(n, std::find(on.begin(), on.end(), n) != on.end());
  }

  std::vector<Transform*> Bones() const {
    std::vector<Transform*> out;
    for (const auto& s : rig->slots)
      if (s) out.push_back(s.get());
    for (Transform* t : {rig->r_Shoulder.get(), rig->r_Arm.get(), rig->r_ForeArm.get(), rig->rightHandContainer.get(),
                         rig->tail.get()})
      if (t) out.push_back(t);
    for (const auto& l : rig->legs)
      if (l) out.push_back(l.get());
    return out;
  }
};

struct Snapshot {
  std::vector<Vector3> positions;
  std::vector<Quaternion> rotations;
};

Snapshot Take(const Figure& f) {
  Snapshot s;
  for (Transform* t : f.Bones()) {
    s.positions.push_back(t->position());
    s.rotations.push_back(t->rotation());
  }
  return s;
}

float MaxTurn(const Snapshot& a, const Snapshot& b) {
  float m = 0;
  for (size_t i = 0; i < a.rotations.size(); ++i) m = std::max(m, Quat::Angle(a.rotations[i], b.rotations[i]));
  return m;
}

float MaxShift(const Snapshot& a, const Snapshot& b) {
  float m = 0;
  for (size_t i = 0; i < a.positions.size(); ++i) m = std::max(m, glm::length(a.positions[i] - b.positions[i]));
  return m;
}

// The figures are posed as when they are shown.
class FigureAnimation : public HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    engine->KeepPresentation(true);
  }
  // A fresh engine, made after other objects, shown or not.
  void Restart(bool presenting) {
    engine.reset();
    engine = std::make_unique<Engine>(*platform);
    engine->KeepPresentation(presenting);
    SceneManager::RegisterScene("Test", [](Scene&) {});
    engine->sceneManager().LoadNow("Test");
    for (int i = 0; i < 37; ++i) GameObject::Create("Other");
    Frames(3);
  }
};

TEST_F(FigureAnimation, SkeletonPutsPosesOnWhateverTreeTheModelHas) {
  Figure f = Figure::Human();
  Transform& root = f.root->transform();
  root.SetPosition({3, 0, -2});
  root.SetEulerAngles({0, 40, 0});
  root.SetLocalScale(Vector3(0.5f));
  std::vector<Transform*> bones = f.Bones();
  std::vector<Vector3> restPos;
  std::vector<Quaternion> restRot;
  for (Transform* t : bones) {
    restPos.push_back(t->localPosition());
    restRot.push_back(t->localRotation());
  }
  FigureSkeleton skeleton;
  skeleton.Capture(*f.rig, root);
  EXPECT_NEAR(skeleton.unit(), 1.0f, 1e-4);
  EXPECT_EQ(skeleton.rightSide(), 1.0f);

  // The rest pose comes back exactly.
  skeleton.Apply(FigurePose{});
  for (size_t i = 0; i < bones.size(); ++i) {
    EXPECT_LT(glm::length(bones[i]->localPosition() - restPos[i]), 1e-5f) << bones[i]->gameObject().name;
    EXPECT_LT(Quat::Angle(bones[i]->localRotation(), restRot[i]), 0.01f) << bones[i]->gameObject().name;
  }

  // A turn of the hips carries the feet (their model parent) and the arms
  // (under a holder the rig does not know) with it; a planted foot stays.
  FigurePose pose;
  pose[FigureBone::Hips].rotation = Quat::AngleAxis(90, {1, 0, 0});
  skeleton.PlaceInRootSpace(pose, FigureBone::RFoot, Vector3(0), Quaternion(1, 0, 0, 0));
  skeleton.Apply(pose);
  const Matrix4x4 toRoot = glm::inverse(root.localToWorldMatrix());
  auto inRoot = [&](const Transform* t) { return Vector3(toRoot * Vector4(t->position(), 1)); };
  // Hips at y 1.2; the head 2 above them tips forward to z +2.
  EXPECT_LT(glm::length(inRoot(f.slot(S::Head)) - Vector3(0, 1.2f, 2.0f)), 1e-4f);
  EXPECT_LT(glm::length(inRoot(f.slot(S::R_Hand)) - Vector3(0.8f, 1.2f, 0.2f)), 1e-4f);
  EXPECT_LT(glm::length(inRoot(f.slot(S::L_Foot)) - Vector3(-0.35f, 1.2f, -1.05f)), 1e-4f);
  EXPECT_LT(glm::length(inRoot(f.slot(S::R_Foot)) - Vector3(0.35f, 0.15f, 0)), 1e-4f);
  EXPECT_LT(Quat::Angle(f.slot(S::R_Foot)->rotation(), root.rotation()), 0.01f);
}

TEST_F(FigureAnimation, ThrowWindsTheRightHandBackThenSnapsItForward) {
  struct Case {
    bool strong;
    int windFrames, afterFrames;
  };
  // 60 frames a second: 0.2 s / 0.3 s into a throw, 0.33 s / 0.45 s into a strong one.
  for (const Case& c : {Case{false, 12, 18}, Case{true, 20, 27}}) {
    Figure f = Figure::Human();
    f.Only({"IsIdle"});
    Frames(30);
    f.animator->SetBool("IsAttack", true);
    f.animator->SetBool("IsUlti", c.strong);
    Frames(c.windFrames);
    EXPECT_EQ(f.poser->motion(), c.strong ? FigureMotion::StrongThrow : FigureMotion::Throw);
    const Transform* hand = f.slot(S::R_Hand);
    const Transform* shoulder = f.rig->r_Shoulder.get();
    EXPECT_LT(hand->position().z, shoulder->position().z - 0.2f) << "strong " << c.strong;
    EXPECT_GT(hand->position().y, shoulder->position().y) << "strong " << c.strong;
    Frames(c.afterFrames - c.windFrames);
    EXPECT_GT(hand->position().z, shoulder->position().z + 0.3f) << "strong " << c.strong;
    // The game keeps IsAttack on: the throw ends by itself and the figure stands.
    Frames(40);
    EXPECT_EQ(f.poser->motion(), FigureMotion::Idle);
    DestroyImmediate(f.root);
  }
}

TEST_F(FigureAnimation, EveryNewAttackRestartsTheThrow) {
  Figure f = Figure::Human();
  f.Only({"IsIdle"});
  Frames(10);
  f.animator->SetBool("IsAttack", true);
  Frames(20);
  EXPECT_NEAR(f.poser->motionTime(), 20.0f / 60.0f, 1e-3);
  f.animator->SetBool("IsAttack", false);
  Frames(1);
  f.animator->SetBool("IsAttack", true);
  Frames(3);
  EXPECT_EQ(f.poser->motion(), FigureMotion::Throw);
  EXPECT_NEAR(f.poser->motionTime(), 3.0f / 60.0f, 1e-3);
  // IsUlti coming on during a throw starts the strong one from its beginning.
  f.animator->SetBool("IsUlti", true);
  Frames(2);
  EXPECT_EQ(f.poser->motion(), FigureMotion::StrongThrow);
  EXPECT_NEAR(f.poser->motionTime(), 2.0f / 60.0f, 1e-3);
}

TEST_F(FigureAnimation, TheDeadFallOverAndStayDown) {
  for (int side : {0, 1, -1}) {
    Figure f = Figure::Human();
    f.poser->fallSide = side;
    const float headRest = f.slot(S::Head)->position().y;
    f.Only({"IsIdle"});
    Frames(10);
    f.animator->SetBool("IsDead", true);
    Frames(60);
    const Transform* hips = f.slot(S::Spine);
    const float tilt = glm::degrees(std::acos(std::clamp(hips->up().y, -1.0f, 1.0f)));
    EXPECT_NEAR(tilt, 88.0f, 6.0f) << "side " << side;
    EXPECT_LT(f.slot(S::Head)->position().y, 0.3f * headRest) << "side " << side;
    for (Transform* t : f.Bones()) EXPECT_GT(t->position().y, -0.05f) << t->gameObject().name << " side " << side;
    const Snapshot down = Take(f);
    Frames(120);
    EXPECT_LT(MaxShift(down, Take(f)), 1e-4f);
    EXPECT_LT(MaxTurn(down, Take(f)), 0.2f);  // float noise of the angle only
    // Rebirth: up again.
    f.Only({"IsIdle"});
    Frames(30);
    EXPECT_GT(f.slot(S::Head)->position().y, 0.9f * headRest);
    DestroyImmediate(f.root);
  }
}

TEST_F(FigureAnimation, DisabledAnimatorHoldsThePoseAndResumesFromIt) {
  Figure f = Figure::Human();
  f.Only({});
  Frames(17);
  const Snapshot before = Take(f);
  const float clock = f.animator->time();
  f.animator->SetEnabled(false);
  Frames(45);
  const Snapshot held = Take(f);
  EXPECT_EQ(held.positions, before.positions);
  EXPECT_EQ(held.rotations, before.rotations);
  f.animator->SetEnabled(true);
  Frames(1);
  // One frame of running on from the held pose, not a jump.
  EXPECT_NEAR(f.animator->time(), clock + 1.0f / 60.0f, 1e-4);
  EXPECT_LT(MaxTurn(before, Take(f)), 20.0f);
  EXPECT_GT(MaxTurn(before, Take(f)), 0.1f);
}

TEST_F(FigureAnimation, TheSameClockGivesTheSamePose) {
  Figure a = Figure::Human();
  a.poser->SetSeed(7);
  a.Only({"IsIdle", "IsDance"});
  Frames(25);
  const Snapshot first = Take(a);
  const float clock = a.animator->time();

  // Another figure started later, on its own clock: the same pose when its
  // clock reads the same, whatever the game time is.
  Figure b = Figure::Human();
  b.poser->SetSeed(7);
  b.root->transform().SetPosition({10, 0, 0});
  b.Only({"IsIdle", "IsDance"});
  while (b.animator->time() + 1e-4f < clock) Frames(1);
  const Snapshot second = Take(b);
  for (size_t i = 0; i < first.positions.size(); ++i) {
    EXPECT_LT(glm::length(first.positions[i] + Vector3(10, 0, 0) - second.positions[i]), 1e-4f);
    EXPECT_LT(Quat::Angle(first.rotations[i], second.rotations[i]), 0.05f);
  }
}

TEST_F(FigureAnimation, RunningFeetStepInOppositePhase) {
  Figure f = Figure::Human();
  f.Only({});
  Frames(20);
  const float lz0 = -0.0f, restY = 0.15f;
  float product = 0, spread = 0, lowest = 1e9f;
  int bothUp = 0;
  const int n = static_cast<int>(FigurePoses::kRunCycle * 60);
  for (int i = 0; i < n; ++i) {
    Frames(1);
    const Vector3 l = f.slot(S::L_Foot)->position(), r = f.slot(S::R_Foot)->position();
    product += (l.z - lz0) * (r.z - lz0);
    spread = std::max(spread, std::abs(l.z - r.z));
    lowest = std::min({lowest, l.y, r.y});
    if (l.y > restY + 0.05f && r.y > restY + 0.05f) ++bothUp;
  }
  EXPECT_LT(product / n, -0.03f);  // one forward while the other is back
  EXPECT_GT(spread, 0.6f);
  EXPECT_EQ(bothUp, 0);
  EXPECT_GT(lowest, restY - 0.02f);  // never through the ground
}

TEST_F(FigureAnimation, MotionsBlendWithoutJumpsExceptTheThrowRelease) {
  struct Step {
    std::vector<std::string> on;
    int frames;
  };
  struct Case {
    const char* name;
    FigureRig::Kind kind;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"human",
       FigureRig::Kind::Human,
       {{{"IsIdle"}, 40},
        {{}, 37},
        {{"IsIdle", "IsDance"}, 50},
        {{"IsWin"}, 41},
        {{"IsIdle"}, 23},
        {{"IsIdle", "IsAttack"}, 29},
        {{}, 20},
        {{"IsIdle", "IsAttack"}, 8},
        {{}, 30},
        {{"IsDead"}, 60},
        {{"IsIdle"}, 40}}},
      {"zombie",
       FigureRig::Kind::Zombie,
       {{{"IsWalk"}, 70}, {{}, 45}, {{"IsWalk"}, 33}, {{"IsWin"}, 50}, {{"IsDead"}, 40}, {{"IsWalk"}, 40}}},
      {"dog", FigureRig::Kind::Dog, {{{"IsWalk"}, 50}, {{}, 41}, {{"IsWin"}, 50}, {{"IsDead"}, 40}, {{}, 40}}},
  };
  for (const Case& c : cases) {
    Figure f = c.kind == FigureRig::Kind::Dog ? Figure::Dog() : Figure::Human(c.kind);
    float snap = 0;
    Snapshot last;
    bool haveLast = false;
    for (const Step& s : c.steps) {
      f.Only(s.on);
      for (int i = 0; i < s.frames; ++i) {
        Frames(1);
        Snapshot now = Take(f);
        if (haveLast) {
          const float turn = MaxTurn(last, now);
          const bool release = f.poser->motion() == FigureMotion::Throw &&
                               f.poser->motionTime() > FigurePoses::kThrowRelease &&
                               f.poser->motionTime() < FigurePoses::kThrowRelease + FigurePoses::kThrowSnap + 0.02f;
          if (release) {
            snap = std::max(snap, turn);
          } else {
            // The quickest moves meant (the throw's wind-up) turn a bone about
            // 31 degrees a frame; a motion switched without a blend jumps by more.
            EXPECT_LT(turn, 36.0f) << c.name << " motion " << static_cast<int>(f.poser->motion()) << " at "
                                   << f.poser->motionTime();
          }
        }
        last = std::move(now);
        haveLast = true;
      }
    }
    if (c.kind == FigureRig::Kind::Human) {
      EXPECT_GT(snap, 40.0f);  // the release reads as a snap
    }
    DestroyImmediate(f.root);
  }
}

// The game's figures, unseeded, through a script of motions; every bone's
// local values as raw floats every few frames (asking the rig for the pose
// first when `ask`, as the game does before it reads the hand).
std::vector<float> PoseRecord(bool ask = false) {
  GameModels::RegisterAll();
  struct Placed {
    const char* path;
    Vector3 at;
    float yaw;
  };
  const Placed placed[] = {{"Models/Figure", {3.2f, 0, -1.7f}, 30},
                           {"Models/Figure", {-7.9f, 0, 6.4f}, -120},
                           {"Models/Zombie", {-4.1f, 0, 2.3f}, 200},
                           {"Models/Dog", {0.6f, 0, 5.5f}, 75}};
  std::vector<Figure> figures;
  for (const Placed& p : placed) {
    Figure f = Figure::Of(Resources::Instantiate(p.path));
    f.root->transform().SetPosition(p.at);
    f.root->transform().SetEulerAngles({0, p.yaw, 0});
    f.root->transform().SetLocalScale(Vector3(0.5f));
    figures.push_back(f);
  }
  const std::vector<std::pair<std::vector<std::string>, int>> script = {{{"IsIdle"}, 20},
                                                                        {{}, 31},
                                                                        {{"IsWalk"}, 25},
                                                                        {{"IsIdle", "IsAttack"}, 27},
                                                                        {{}, 9},
                                                                        {{"IsAttack", "IsUlti"}, 33},
                                                                        {{"IsIdle", "IsDance"}, 22},
                                                                        {{"IsWin"}, 19},
                                                                        {{"IsDead"}, 41},
                                                                        {{"IsIdle"}, 15}};
  std::vector<float> out;
  int frame = 0;
  auto& engine = Engine::Current();
  for (const auto& [on, frames] : script) {
    for (const Figure& f : figures) f.Only(on);
    for (int i = 0; i < frames; ++i, ++frame) {
      engine.Step();
      if (frame % 4 != 0) continue;
      for (const Figure& f : figures) {
        if (ask) f.rig->PoseBones();
        for (Transform* t : f.Bones()) {
          const Vector3 p = t->localPosition();
          const Quaternion q = t->localRotation();
          out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
      }
    }
  }
  return out;
}

// Nothing in the posing may hang on process-wide state (object ids, counts,
// addresses): the same scene in a fresh engine, made after other objects,
// poses the same to the last bit.
TEST_F(FigureAnimation, TheSameSceneInAnotherEnginePosesBitForBit) {
  const std::vector<float> first = PoseRecord();
  ASSERT_FALSE(first.empty());
  Restart(true);
  const std::vector<float> second = PoseRecord();
  ASSERT_EQ(first.size(), second.size());
  size_t differ = 0;
  for (size_t i = 0; i < first.size(); ++i) differ += std::memcmp(&first[i], &second[i], sizeof(float)) != 0;
  EXPECT_EQ(differ, 0u) << "of " << first.size() << " values";
}

// When nothing is shown the bones stay put until the game asks for them, and
// what it then reads is, to the last bit, what a shown figure has: fades,
// restarts and falls all come out the same though no frame wrote the bones.
TEST_F(FigureAnimation, UnshownFiguresPoseOnlyWhenAskedAndThenExactlyAsShown) {
  const std::vector<float> shown = PoseRecord();
  Restart(false);
  const std::vector<float> asked = PoseRecord(true);
  ASSERT_EQ(shown.size(), asked.size());
  size_t differ = 0;
  for (size_t i = 0; i < shown.size(); ++i) differ += std::memcmp(&shown[i], &asked[i], sizeof(float)) != 0;
  EXPECT_EQ(differ, 0u) << "of " << shown.size() << " values";

  Figure f = Figure::Of(Resources::Instantiate("Models/Figure"));
  const Transform& hand = *f.rig->rightHandContainer;
  const Vector3 rest = hand.position();
  f.Only({"IsAttack"});
  Frames(10);
  EXPECT_EQ(hand.position(), rest);
  f.rig->PoseBones();
  EXPECT_GT(glm::length(hand.position() - rest), 0.1f);
}

// The game reads its launch height off the right-hand container at the
// release. The wind-up is held for the last frames before it, so the height
// read there is the same whichever frame the release lands on; in the light
// throw it is the highest the hand gets (the strong one is higher mid-jump).
TEST_F(FigureAnimation, TheThrowingHandHoldsItsHeightUpToTheRelease) {
  GameModels::RegisterAll();
  for (bool strong : {false, true}) {
    SCOPED_TRACE(strong ? "strong" : "light");
    GameObject* go = Resources::Instantiate("Models/Figure");
    Figure f = Figure::Of(go);
    const Transform& hand = *f.rig->rightHandContainer;
    const float rest = hand.position().y;
    f.Only({"IsIdle"});
    Frames(30);
    f.animator->SetBool("IsUlti", strong);
    f.animator->SetBool("IsAttack", true);
    const float release = strong ? FigurePoses::kStrongRelease : FigurePoses::kThrowRelease;
    float highest = 0;
    std::vector<float> held;
    for (Frames(1); f.poser->motionTime() < release; Frames(1)) {
      const float y = hand.position().y;
      highest = std::max(highest, y);
      if (f.poser->motionTime() >= release - 0.034f) held.push_back(y);
    }
    ASSERT_GE(held.size(), 2u);
    for (float y : held) EXPECT_NEAR(y, held.front(), 1e-4f);
    if (!strong) {
      EXPECT_NEAR(held.front(), highest, 1e-4f);
    }
    EXPECT_GT(held.front(), rest + 0.8f);
    DestroyImmediate(go);
  }
}

// The game's own figures: the throw and the fall read right on their
// proportions, and no motion sinks a bone into the ground or loses it.
TEST_F(FigureAnimation, TheGameFiguresTakeEveryMotion) {
  GameModels::RegisterAll();
  for (const char* path : {"Models/Figure", "Models/Zombie", "Models/Dog"}) {
    ASSERT_TRUE(Resources::Exists(path)) << path;
    GameObject* go = Resources::Instantiate(path);
    ASSERT_NE(go, nullptr) << path;
    Figure f = Figure::Of(go);
    ASSERT_NE(f.rig, nullptr) << path;
    ASSERT_NE(f.animator, nullptr) << path;
    if (!f.poser) f.poser = &go->AddComponent<FigureAnimator>();
    const bool human = f.rig->kind == FigureRig::Kind::Human;
    const float headRest = f.slot(S::Head)->position().y;

    const std::vector<std::vector<std::string>> motions = {
        {"IsIdle"}, {}, {"IsWalk"}, {"IsIdle", "IsDance"}, {"IsWin"}, {"IsIdle", "IsAttack"}, {"IsDead"}};
    for (const auto& on : motions) {
      f.Only(on);
      for (int i = 0; i < 60; ++i) {
        Frames(1);
        for (Transform* t : f.Bones()) {
          const Vector3 p = t->position();
          ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << path;
          ASSERT_GT(p.y, -0.3f) << path << " " << t->gameObject().name << " motion "
                                << static_cast<int>(f.poser->motion());
        }
      }
    }
    // Lying down after the fall.
    EXPECT_LT(f.slot(S::Head)->position().y, 0.45f * headRest) << path;

    if (human) {
      f.Only({"IsIdle"});
      Frames(30);
      f.animator->SetBool("IsAttack", true);
      Frames(12);
      EXPECT_LT(f.slot(S::R_Hand)->position().z, f.rig->r_Shoulder->position().z) << path;
      Frames(6);
      EXPECT_GT(f.slot(S::R_Hand)->position().z, f.rig->r_Shoulder->position().z) << path;
    }
    DestroyImmediate(go);
  }
}

}  // namespace
