#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Component;
class GameObject;
class RoutineRunner;
class Scene;
class Transform;

// Owns every live GameObject and runs the object lifecycle: Awake, OnEnable,
// Start, the ticks, OnDisable, OnDestroy, and the deferred destruction at the
// end of the frame. Ticks go in the order components were added.
//
// Each tick has its own list of the enabled components that may use it (a
// component leaves a list once it shows it does not override that tick), so
// a pass walks only what it calls, not every component of the scene.
class ObjectWorld {
 public:
  explicit ObjectWorld(RoutineRunner& routines);
  ~ObjectWorld();
  ObjectWorld(const ObjectWorld&) = delete;
  ObjectWorld& operator=(const ObjectWorld&) = delete;

  GameObject& CreateGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> t, Scene& scene);
  Component& Attach(GameObject& owner, std::unique_ptr<Component> component);
  void SetActive(GameObject& object, bool value);
  void SetEnabled(Component& component, bool value);
  void OnParentChanged(GameObject& object);
  void MoveToScene(GameObject& root, Scene& scene);

  void Destroy(GameObject& object, float delay = 0.0f);
  void Destroy(Component& component, float delay = 0.0f);
  void DestroyImmediate(GameObject& object);
  // Destroys every object of the scene now (a scene switch).
  void DestroyScene(const Scene& scene);
  void DestroyAll();

  // A build scope (a scene build, an Instantiate): Awake and OnEnable of what is
  // added inside it wait until the outermost scope ends, so the builder can
  // set fields first.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  // The phases of a frame.
  void RunStarts();
  void FixedUpdate();
  void Update();
  void LateUpdate();
  void EndOfFrame(double gameTime);
  void ApplicationQuit();

  std::vector<GameObject*> RootsOf(const Scene& scene) const;
  GameObject* Find(std::string_view name, bool byTag) const;
  size_t objectCount() const { return objects_.size(); }
  RoutineRunner& routines() { return routines_; }

 private:
  void RefreshActive(GameObject& object, bool parentActive);
  void Activate(Component& c);
  void Deactivate(Component& c, bool stopRoutines);
  void QueueStart(Component& c);
  void DestroyTree(GameObject& object);
  void DestroyComponentNow(Component& c);
  void FreeDead();
  void Tick(int list, const char* name, void (Component::*call)());
  // The tick lists, kept in the order components were added. A component
  // joins them as it is enabled and leaves as it is disabled; a pass under
  // way goes on from where it is and still reaches what joins after it.
  struct TickEntry {
    uint64_t order;
    Component* component;  // null: left, the slot kept until no pass walks the list
  };
  struct TickList {
    std::vector<TickEntry> entries;
    std::vector<size_t*> cursors;  // of the passes walking it now
    bool holes = false;
  };
  static constexpr int kTickLists = 3;
  static uint8_t HookOf(int list);
  void JoinTicks(Component& c);
  void LeaveTicks(Component& c);
  void LeaveTick(TickList& list, const Component& c);
  void CloseHoles();
  template <class F>
  void Guard(Component& c, const char* hook, F&& call);

  struct PassScope {
    explicit PassScope(int& depth) : depth_(depth) { ++depth_; }
    ~PassScope() { --depth_; }
    int& depth_;
  };
  struct DelayedDestroy {
    GameObject* object;
    Component* component;
    std::shared_ptr<struct ObjectLife> life;
    double at;
  };

  RoutineRunner& routines_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> ticking_;  // every component, in the order added
  TickList ticks_[kTickLists];       // FixedUpdate, Update, LateUpdate
  uint64_t nextOrder_ = 0;
  std::vector<Component*> startQueue_;
  std::vector<Component*> building_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayed_;
  std::vector<std::unique_ptr<Component>> graveyard_;  // destroyed, waiting to be freed
  int buildDepth_ = 0;
  int passDepth_ = 0;  // > 0 while a tick pass walks ticking_ or startQueue_
  bool deadObjects_ = false;
  bool deadComponents_ = false;
};
