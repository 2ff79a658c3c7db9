#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HeadlessEngine.h"

namespace {

// Writes every hook it gets into a shared journal.
class Journal : public Component {
 public:
  // The log is borrowed, not owned, and has to outlive the component. The tag goes in front of
  // each hook name, so two journals can share one log and still be told apart: tag "p." gives
  // "p.OnDisable".
  explicit Journal(std::vector<std::string>* log, std::string tag = "") : log_(log), tag_(std::move(tag)) {}
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void FixedUpdate() override { ++fixedUpdates; }
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
  int fixedUpdates = 0, updates = 0, lateUpdates = 0;

 private:
  void Add(const char* hook) { log_->push_back(tag_ + hook); }
  std::vector<std::string>* log_;
  std::string tag_;
};

// The journal outlives the engine: tear-down still calls OnDisable and OnDestroy.
class Lifecycle : public HeadlessEngine {
 protected:
  std::vector<std::string> log;
};
using Strings = std::vector<std::string>;

TEST_F(Lifecycle, HooksRunInOrderAndCountsFollowTheFrameTime) {
  platform->SetFrameStep(1.0 / 60.0);
  GameObject& go = GameObject::Create("a");
  Journal& j = go.AddComponent<Journal>(&log);
  EXPECT_EQ(log, (Strings{"Awake", "OnEnable"}));  // at once outside a build
  Frames(60);
  EXPECT_EQ(log, (Strings{"Awake", "OnEnable", "Start"}));
  EXPECT_EQ(j.updates, 60);
  EXPECT_EQ(j.lateUpdates, 60);
  EXPECT_EQ(j.fixedUpdates, 50);  // one second of game time at 0.02 s a step
  go.SetActive(false);
  Frames(10);
  EXPECT_EQ(j.updates, 60);
  go.SetActive(true);
  Frames(1);
  Destroy(&go);
  EXPECT_EQ(log.back(), "OnEnable");  // destruction waits for the end of the frame
  Frames(1);
  // Start appears once although the object was enabled twice. Reactivation repeats OnEnable but
  // not Awake or Start, and destroying an active object sends OnDisable before OnDestroy.
  EXPECT_EQ(log, (Strings{"Awake", "OnEnable", "Start", "OnDisable", "OnEnable", "OnDisable", "OnDestroy"}));
}

TEST_F(Lifecycle, FixedStepsPerFrameFollowTimeScale) {
  struct Counter : Component {
    int n = 0;
    void FixedUpdate() override { ++n; }
  };
  platform->SetFrameStep(0.05);
  Counter& c = GameObject::Create("c").AddComponent<Counter>();
  Frames(1);  // Start
  c.n = 0;
  // Each frame brings 0.05 s, which is two and a half steps of 0.02 s. The unused half carries
  // over, so the two frames run three steps and two, five in total.
  Frames(2);
  EXPECT_EQ(c.n, 5);  // 0.1 s owed
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_EQ(c.n, 5);
  Time::SetTimeScale(1);
  platform->SetFrameStep(1.0);  // a long frame runs at most five steps and drops the rest
  Frames(1);
  EXPECT_EQ(c.n, 10);
  platform->SetFrameStep(0.02);
  // One new step of 0.02 s. Had the 45 steps left over from the long frame been kept, this frame
  // would run more than one.
  Frames(1);
  EXPECT_EQ(c.n, 11);
}

TEST_F(Lifecycle, BuildScopeDefersAwakeUntilTheTreeIsBuilt) {
  struct Reader : Component {
    // -1 means Awake never ran; 0 would mean it ran before the builder set value.
    int seenValue = -1;
    int value = 0;
    void Awake() override { seenValue = value; }
  };
  Resources::Register("Thing", [](Transform* parent) -> GameObject& {
    GameObject& root = GameObject::Create("Thing", parent);
    root.AddComponent<Reader>().value = 7;  // set after AddComponent, before Awake
    GameObject& hidden = GameObject::Create("Hidden", &root.transform());
    hidden.SetActive(false);
    hidden.AddComponent<Reader>().value = 3;
    return root;
  });
  GameObject* made = Resources::Instantiate("Thing");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetComponent<Reader>()->seenValue, 7);
  Reader* inner = made->GetComponentInChildren<Reader>(true);
  ASSERT_EQ(inner, made->GetComponent<Reader>());
  // The search includes the object itself, root first, and true lets it reach inactive children.
  auto all = made->GetComponentsInChildren<Reader>(true);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1]->seenValue, -1);  // inactive: no Awake yet
  all[1]->gameObject().SetActive(true);
  EXPECT_EQ(all[1]->seenValue, 3);
  EXPECT_EQ(Resources::Instantiate("Missing"), nullptr);
}

TEST_F(Lifecycle, DisabledComponentAwakesButDoesNotEnableOrStart) {
  GameObject& go = GameObject::Create("a");
  // Deactivated first, because AddComponent on an active object would run Awake and OnEnable at
  // once.
  go.SetActive(false);
  Journal& j = go.AddComponent<Journal>(&log);
  j.SetEnabled(false);
  go.SetActive(true);
  Frames(2);
  EXPECT_EQ(log, (Strings{"Awake"}));
  EXPECT_EQ(j.updates, 0);
  j.SetEnabled(true);
  // Start is held back until the component is first enabled, and Update follows it in the same
  // frame.
  Frames(1);
  EXPECT_EQ(log, (Strings{"Awake", "OnEnable", "Start"}));
  EXPECT_EQ(j.updates, 1);
}

TEST_F(Lifecycle, ParentDeactivationReachesChildrenAndDestroyTakesTheTree) {
  GameObject& parent = GameObject::Create("p");
  GameObject& child = GameObject::Create("c", &parent.transform());
  parent.AddComponent<Journal>(&log, "p.");
  child.AddComponent<Journal>(&log, "c.");
  Frames(1);
  log.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(log, (Strings{"p.OnDisable", "c.OnDisable"}));
  parent.SetActive(true);
  log.clear();
  Ref<GameObject> childRef = child;
  Destroy(&parent);
  Frames(1);
  EXPECT_FALSE(childRef);
  // OnDisable runs from parent to child, but OnDestroy runs from child to parent, so the parent's
  // OnDestroy comes after its child's.
  EXPECT_EQ(log, (Strings{"p.OnDisable", "c.OnDisable", "c.OnDestroy", "p.OnDestroy"}));
}

TEST_F(Lifecycle, RefReadsNullOnceDestroyed) {
  GameObject& go = GameObject::Create("a");
  Journal& j = go.AddComponent<Journal>(&log);
  Ref<Journal> ref = j;
  Ref<Component> base = ref;
  Ref<GameObject> obj = go;
  Destroy(&go);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(base);
  EXPECT_FALSE(obj);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_THROW(ref->updates++, MissingReferenceError);
}

TEST_F(Lifecycle, FailingHookIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  struct Counter : Component {
    int n = 0;
    void Update() override { ++n; }
  };
  std::vector<std::string> errors;
  auto old = Log::SetSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  GameObject::Create("bad").AddComponent<Thrower>();
  Counter& c = GameObject::Create("good").AddComponent<Counter>();
  Frames(2);
  // The sink captures errors by reference, so the old one goes back before the vector leaves
  // scope, and ahead of the ASSERT, which can return early.
  Log::SetSink(old);
  EXPECT_EQ(c.n, 2);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "Update of bad: boom");
}

TEST_F(Lifecycle, DontDestroyOnLoadSurvivesASceneSwitch) {
  SceneManager::RegisterScene("Next", [](Scene&) { GameObject::Create("fresh"); });
  GameObject& keep = GameObject::Create("keep");
  keep.AddComponent<Journal>(&log);
  SceneManager::DontDestroyOnLoad(keep);
  Ref<GameObject> kept = keep;
  Ref<GameObject> gone = GameObject::Create("gone");
  AsyncOperation op = SceneManager::LoadSceneAsync("Next");
  EXPECT_TRUE(SceneManager::IsLoading());
  Frames(1);  // the frame that asked: no switch yet
  EXPECT_FALSE(op.isDone());
  EXPECT_TRUE(gone);
  Frames(1);
  EXPECT_TRUE(op.isDone());
  EXPECT_FALSE(SceneManager::IsLoading());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
  EXPECT_FALSE(gone);
  ASSERT_TRUE(kept);
  EXPECT_NE(GameObject::Find("fresh"), nullptr);
  // No second Awake or Start and no OnDisable: the kept object crosses the switch without any hook
  // firing.
  EXPECT_EQ(log, (Strings{"Awake", "OnEnable", "Start"}));
  EXPECT_TRUE(SceneManager::LoadSceneAsync("Nowhere").failed());
}

TEST_F(Lifecycle, TimeSinceLevelLoadRestartsWithTheScene) {
  platform->SetFrameStep(0.1);
  SceneManager::RegisterScene("Next", [](Scene&) {});
  Frames(10);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0, 1e-6);
  SceneManager::LoadSceneAsync("Next");
  Frames(2);
  // The switch falls in the second frame, and the clock still reads zero at the end of it; the
  // next frame is the first to add its 0.1 s.
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0, 1e-6);
  Frames(1);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.1, 1e-6);
}

}  // namespace

namespace {

// Notes its name on Update; may switch others on or off as it does.
class Ticker : public Component {
 public:
  Ticker(std::vector<std::string>* log, std::string tag) : log_(log), name_(std::move(tag)) {}
  void Update() override {
    log_->push_back(name_);
    for (Component* c : enable) c->SetEnabled(true);
    for (Component* c : disable) c->SetEnabled(false);
    for (GameObject* go : deactivate) go->SetActive(false);
  }
  std::vector<Component*> enable, disable;
  std::vector<GameObject*> deactivate;

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

}  // namespace

// The order ticks run in is the order components were added, however often
// they are switched off and on, and a switch during a pass counts at once
// for what the pass has not reached yet.
TEST_F(Lifecycle, TicksKeepTheOrderAddedThroughSwitchesDuringAPass) {
  std::vector<Ticker*> t;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    t.push_back(&GameObject::Create(name).AddComponent<Ticker>(&log, name));
    t.back()->gameObject().AddComponent<Component>();  // leaves the tick lists at its first tick
  }
  Frames(1);
  log.clear();
  t[0]->SetEnabled(false);
  t[3]->SetEnabled(false);
  t[0]->SetEnabled(true);  // back in its old place, not at the end
  Frames(1);
  EXPECT_EQ(log, (Strings{"a", "b", "c", "e"}));

  log.clear();
  t[1]->enable = {t[3]};                     // later in the pass: runs this pass
  t[1]->disable = {t[4], t[0]};              // e is not reached; a already ran
  t[2]->deactivate = {&t[1]->gameObject()};  // b already ran
  Frames(1);
  EXPECT_EQ(log, (Strings{"a", "b", "c", "d"}));
  t[1]->enable.clear();
  t[1]->disable.clear();
  t[2]->deactivate.clear();

  log.clear();
  t[1]->gameObject().SetActive(true);
  t[4]->SetEnabled(true);
  t[0]->SetEnabled(true);
  t[3]->disable = {t[3]};  // off in its own tick: one more, then none
  Frames(2);
  EXPECT_EQ(log, (Strings{"a", "b", "c", "d", "e", "a", "b", "c", "e"}));
}
