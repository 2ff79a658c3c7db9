/*
 * Runs the engine frame by frame without a display while component hooks destroy, deactivate,
 * reparent or add things, or switch the scene, from inside the pass that is calling them. A
 * scriptable component counts its hook calls and runs a callback in each, so a test can place its
 * change at an exact point. Frames(n) then drives updates and queued destruction, and the tests
 * check the counts, the object totals and the Ref handles, which turn false once their object is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/HeadlessEngine.h"

// Hooks that change the world under the engine's feet: these must neither
// crash (the sanitizer run checks the memory) nor call a hook twice.
namespace {

// Each hook counts before it runs its callback, so a callback can tell from the counter which call
// it is in. Nothing touches the component after the callback, which may have destroyed it.
struct Hooked : Component {
  std::function<void(Hooked&)> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;
  int awakes = 0, enables = 0, starts = 0, updates = 0, disables = 0, destroys = 0;
  void Awake() override {
    ++awakes;
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override {
    ++enables;
    if (onEnable) onEnable(*this);
  }
  void Start() override {
    ++starts;
    if (onStart) onStart(*this);
  }
  void Update() override {
    ++updates;
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override {
    ++disables;
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    ++destroys;
    if (onDestroy) onDestroy(*this);
  }
};

using LifecycleEdges = HeadlessEngine;

TEST_F(LifecycleEdges, DestroyingItselfInAwakeInsideABuild) {
  Resources::Register("Doomed", [](Transform* parent) -> GameObject& {
    GameObject& go = GameObject::Create("Doomed", parent);
    // The callback is assigned after AddComponent returns, so it can fire only because Awake is
    // held back while the object is being built.
    go.AddComponent<Hooked>().onAwake = [](Hooked& h) { DestroyImmediate(&h.gameObject()); };
    GameObject::Create("Child", &go.transform()).AddComponent<Hooked>();
    return go;
  });
  Ref<GameObject> made = Resources::Instantiate("Doomed");
  // The build ends with the object already gone, so the caller gets an empty reference, and the
  // child has gone with its parent.
  EXPECT_FALSE(made);
  Frames(2);
  EXPECT_EQ(GameObject::Find("Child"), nullptr);
}

TEST_F(LifecycleEdges, DeactivatingItselfInOnEnableAndReactivating) {
  GameObject& go = GameObject::Create("a");
  // Switched off before the component is added, so OnEnable cannot run before its callback is set.
  go.SetActive(false);
  Hooked& h = go.AddComponent<Hooked>();
  h.onEnable = [](Hooked& self) {
    if (self.enables == 1) self.gameObject().SetActive(false);
  };
  go.SetActive(true);
  EXPECT_FALSE(go.activeInHierarchy());
  EXPECT_EQ(h.enables, 1);
  EXPECT_EQ(h.disables, 1);
  go.SetActive(true);
  Frames(1);
  EXPECT_EQ(h.enables, 2);
  // Start did not run for the first enabling, which was undone before any frame; it comes once,
  // with the frame after the second.
  EXPECT_EQ(h.starts, 1);
  EXPECT_EQ(h.updates, 1);
}

TEST_F(LifecycleEdges, ADestroyedComponentIsNotTickedLaterInTheSamePass) {
  Hooked& killer = GameObject::Create("killer").AddComponent<Hooked>();
  Hooked& victim = GameObject::Create("victim").AddComponent<Hooked>();
  int updates = 0, destroys = 0;  // counted outside: the victim is freed
  victim.onUpdate = [&updates](Hooked&) { ++updates; };
  victim.onDestroy = [&destroys](Hooked&) { ++destroys; };
  Frames(1);
  // The killer was made first and updates first, so the victim is already marked when its own turn
  // comes. The captured reference dangles after this frame, so the callback must not run in
  // another one.
  killer.onUpdate = [&victim](Hooked&) { Destroy(&victim); };
  Frames(1);
  EXPECT_EQ(updates, 1);  // only the frame before
  EXPECT_EQ(destroys, 1);
}

TEST_F(LifecycleEdges, ComponentsAddedDuringUpdateStartNextFrame) {
  Hooked& maker = GameObject::Create("maker").AddComponent<Hooked>();
  Frames(1);
  Hooked* made = nullptr;
  maker.onUpdate = [&made](Hooked& self) {
    // The guard keeps it to one new component however often the maker updates.
    if (!made) made = &self.gameObject().AddComponent<Hooked>();
  };
  Frames(1);
  ASSERT_NE(made, nullptr);
  // Awake belongs to the frame of creation; Start and Update wait for the next.
  EXPECT_EQ(made->awakes, 1);
  EXPECT_EQ(made->starts, 0);
  EXPECT_EQ(made->updates, 0);
  Frames(1);
  EXPECT_EQ(made->starts, 1);
  EXPECT_EQ(made->updates, 1);
}

TEST_F(LifecycleEdges, OnDestroyThatDestroysOthersAndReparentsDuringTeardown) {
  GameObject& a = GameObject::Create("a");
  GameObject& b = GameObject::Create("b");
  GameObject& c = GameObject::Create("c", &a.transform());
  Hooked& ha = a.AddComponent<Hooked>();
  Hooked& hb = b.AddComponent<Hooked>();
  // Taken now, because the plain references to a and b must not be used once the frame has
  // destroyed them.
  Ref<GameObject> bRef = b, cRef = c;
  int bDestroyed = 0;
  hb.onDestroy = [&bDestroyed](Hooked&) { ++bDestroyed; };
  // Queues b while the queue holding a is being worked off; b must still go in the same frame, and
  // only once.
  ha.onDestroy = [&b](Hooked&) { Destroy(&b); };
  // A child leaving its parent while the parent goes: it lives on.
  ha.onDisable = [&c](Hooked&) { c.transform().SetParent(nullptr); };
  Destroy(&a);
  Frames(1);
  EXPECT_FALSE(bRef);
  EXPECT_EQ(bDestroyed, 1);
  EXPECT_TRUE(cRef);
  EXPECT_TRUE(cRef->activeInHierarchy());
}

TEST_F(LifecycleEdges, TimedDestroyWaitsForGameTime) {
  // At 0.1 s a frame the 0.5 s delay is five frames of game time. Twenty frames at time scale 0
  // add nothing, four more reach 0.4 s, and two more reach 0.6 s. The tests on either side of 0.5
  // avoid depending on float rounding.
  platform->SetFrameStep(0.1);
  GameObject& go = GameObject::Create("a");
  Ref<GameObject> ref = go;
  Destroy(&go, 0.5f);
  Time::SetTimeScale(0);
  Frames(20);
  EXPECT_TRUE(ref);
  Time::SetTimeScale(1);
  Frames(4);
  EXPECT_TRUE(ref);
  Frames(2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleEdges, ASceneSwitchInsideAFrameStopsEveryRoutineOfTheOldScene) {
  struct Looper : Component {
    int ticks = 0;
    Routine Loop() {
      // Never ends by itself, so only the scene switch can bring the routine count to 0.
      for (;;) {
        ++ticks;
        co_await NextFrame();
      }
    }
  };
  // The new scene builds nothing, so an object count of 0 shows that nothing of the old one
  // survived.
  SceneManager::RegisterScene("Next", [](Scene&) {});
  Looper& l = GameObject::Create("l").AddComponent<Looper>();
  l.StartCoroutine(l.Loop());
  Hooked& h = GameObject::Create("h").AddComponent<Hooked>();
  Frames(1);
  h.onUpdate = [](Hooked&) { SceneManager::LoadSceneAsync("Next"); };
  Frames(3);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
  EXPECT_EQ(engine->routines().Count(), 0u);
  EXPECT_EQ(engine->world().objectCount(), 0u);
}

// The unload takes a root down after another root's OnDestroy queued it
// for destruction: the queue must not keep the freed object.
TEST_F(LifecycleEdges, AnUnloadThatTakesDownARootQueuedByAnotherOnDestroy) {
  SceneManager::RegisterScene("Next", [](Scene&) {});
  Hooked& first = GameObject::Create("first").AddComponent<Hooked>();
  GameObject& second = GameObject::Create("second");
  Hooked& secondHook = second.AddComponent<Hooked>();
  first.onDestroy = [&second](Hooked&) { Destroy(&second); };
  int secondDestroys = 0;
  secondHook.onDestroy = [&secondDestroys](Hooked&) { ++secondDestroys; };
  Frames(1);
  SceneManager::LoadSceneAsync("Next");
  Frames(3);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
  // Both the unload and the destroy queue reach this object, but its hook runs once.
  EXPECT_EQ(secondDestroys, 1);
  EXPECT_EQ(engine->world().objectCount(), 0u);
}

}  // namespace

namespace {
struct Latecomer : EngineModule {
  int renders = 0;
  void Render() override { ++renders; }
};
// Makes other modules on first use from inside its own hooks, as drawing and
// sound do with the lists they keep.
struct Maker : EngineModule {
  int made = 0;
  void BeginFrame() override { Make(); }
  void Render() override { Make(); }
  void Make() {
    // Adds to the engine's modules while the engine is walking them. Eight at a time makes it
    // likely that a growing list has to move its storage.
    for (int i = 0; i < 8; ++i) Engine::Current().AddModule(std::make_unique<Latecomer>());
    made += 8;
  }
};
}  // namespace

TEST_F(LifecycleEdges, AModuleMadeInsideAHookJoinsWithoutBreakingTheWalk) {
  Maker& maker = static_cast<Maker&>(engine->AddModule(std::make_unique<Maker>()));
  Frames(3);
  // 3 frames times 2 hooks times 8 modules.
  EXPECT_EQ(maker.made, 48);
  // The ones made at the start of a frame already drew in that frame.
  auto* first = engine->FindModule<Latecomer>();
  ASSERT_TRUE(first);
  // Made in the first BeginFrame, so it draws in all three frames.
  EXPECT_EQ(first->renders, 3);
}
