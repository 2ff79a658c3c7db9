#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/Core.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/content/FigureAnimator.h"
#include "game/content/FigurePoses.h"
#include "game/content/FigureRig.h"
#include "game/content/FigureSkeleton.h"

// The cost of posing the procedural figures: one figure's pose worked out
// and written onto its bones, and a frame of a crowd of figures in the
// motions a match shows (run, idle, throw, dead).
namespace {

using S = CharSkin_Skeleton;

Transform& Bone(const char* name, Transform& parent, const Vector3& local) {
  Transform& t = GameObject::Create(name, &parent).transform();
  t.SetLocalPosition(local);
  return t;
}

// A human figure like the game's: 16 bones, feet under the root, a mesh
// holder under every bone so that moving a bone has children to tell.
GameObject& BuildFigure(Transform* parent) {
  GameObject& root = GameObject::Create("Figure", parent);
  auto& rig = root.AddComponent<FigureRig>();
  root.AddComponent<Animator>();
  Transform& r = root.transform();
  Transform& hips = Bone("Spine", r, {0, 1.25f, 0});
  Transform& pants = Bone("Pants", hips, {0, 0, 0});
  Transform& chest = Bone("Spine2", hips, {0, 0.65f, 0});
  Transform& head = Bone("Head", chest, {0, 1.3f, 0});
  Transform& ls = Bone("L_Shoulder", chest, {-0.64f, 0.3f, 0});
  Transform& la = Bone("L_Arm", ls, {0, 0, 0});
  Transform& lf = Bone("L_ForeArm", la, {-0.12f, -0.4f, 0});
  Transform& lh = Bone("L_Hand", lf, {-0.1f, -0.42f, 0.05f});
  Transform& rs = Bone("r_Shoulder", chest, {0.64f, 0.3f, 0});
  Transform& ra = Bone("r_Arm", rs, {0, 0, 0});
  Transform& rf = Bone("r_ForeArm", ra, {0.12f, -0.4f, 0});
  Transform& rh = Bone("R_Hand", rf, {0.1f, -0.42f, 0.05f});
  Transform& rc = Bone("rightHandContainer", rh, {0, 0, 0});
  Transform& lfoot = Bone("L_Foot", r, {-0.36f, 0.17f, 0});
  Transform& rfoot = Bone("R_Foot", r, {0.36f, 0.17f, 0});
  for (Transform* t : {&hips, &chest, &head, &lh, &rh, &lfoot, &rfoot}) Bone("Mesh", *t, {0, 0, 0});
  auto set = [&](S s, Transform& t) { rig.slots[static_cast<size_t>(s)] = &t; };
  set(S::Spine, hips);
  set(S::Pants, pants);
  set(S::Spine2, chest);
  set(S::Head, head);
  set(S::L_Shoulder, ls);
  set(S::L_Arm, la);
  set(S::L_ForeArm, lf);
  set(S::L_Hand, lh);
  set(S::R_Hand, rh);
  set(S::L_Foot, lfoot);
  set(S::R_Foot, rfoot);
  rig.r_Shoulder = &rs;
  rig.r_Arm = &ra;
  rig.r_ForeArm = &rf;
  rig.rightHandContainer = &rc;
  root.AddComponent<FigureAnimator>();
  return root;
}

// One figure's run pose worked out and written onto its bones.
void BM_PoseOneFigure(benchmark::State& state) {
  HeadlessPlatform platform("", "");
  Engine engine(platform);
  SceneManager::RegisterScene("Bench", [](Scene&) {});
  engine.sceneManager().LoadNow("Bench");
  GameObject& figure = BuildFigure(nullptr);
  FigureSkeleton skeleton;
  skeleton.Capture(*figure.GetComponent<FigureRig>(), figure.transform());
  FigurePose pose;
  float t = 0;
  for (auto _ : state) {
    FigurePoses::Sample(FigureMotion::Run, skeleton, t, 0, pose);
    skeleton.Apply(pose);
    benchmark::DoNotOptimize(figure.transform().GetChild(0)->localRotation());
    t += 1.0f / 60.0f;
  }
}
BENCHMARK(BM_PoseOneFigure);

// A frame of N figures (a quarter each running, standing, throwing and
// lying dead), counted per figure.
void BM_PoseCrowdFrame(benchmark::State& state) {
  HeadlessPlatform platform("", "");
  Engine engine(platform);
  const int n = static_cast<int>(state.range(0));
  SceneManager::RegisterScene("Bench", [n](Scene&) {
    for (int i = 0; i < n; ++i) {
      GameObject& f = BuildFigure(nullptr);
      f.transform().SetPosition({static_cast<float>(i % 10) * 3, 0, static_cast<float>(i / 10) * 3});
      Animator& a = *f.GetComponent<Animator>();
      switch (i % 4) {
        case 1:
          a.SetBool("IsIdle", true);
          break;
        case 2:
          a.SetBool("IsAttack", true);
          break;
        case 3:
          a.SetBool("IsDead", true);
          break;
        default:
          break;
      }
    }
  });
  engine.sceneManager().LoadNow("Bench");
  engine.Step();
  for (auto _ : state) engine.Step();
  state.counters["ns_per_figure"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(n),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PoseCrowdFrame)->Arg(11)->Arg(100);

}  // namespace
