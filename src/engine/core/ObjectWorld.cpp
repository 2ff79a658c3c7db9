/*
 * Runs the life of objects and components: creation, activation, Start and tick hooks, and
 * destruction. Attaching, SetActive, SetEnabled and reparenting lead to Activate or Deactivate,
 * which pair OnEnable with OnDisable and move components in and out of the three tick lists.
 * Destruction has two steps: DestroyTree and DestroyComponentNow run the hooks and mark things
 * dead, then FreeDead purges the lists and releases the memory. Hooks may call back in here, so
 * the loops go by index, by Ref or over a copy, and freeing waits until no pass is running.
 */
#include "engine/core/ObjectWorld.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ObjectWorld::ObjectWorld(RoutineRunner& routines) : routines_(routines) {}

ObjectWorld::~ObjectWorld() { DestroyAll(); }

// A failing hook is logged and the frame goes on, as the game expects of its runtime.
template <class F>
void ObjectWorld::Guard(Component& c, const char* hook, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(std::string(hook) + " of " + c.gameObject().name + ": " + e.what());
  } catch (...) {
    Log::Error(std::string(hook) + " of " + c.gameObject().name + ": unknown error");
  }
}

GameObject& ObjectWorld::CreateGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> t,
                                          Scene& scene) {
  // Plain new because the constructor is private and open to this friend class only; make_unique
  // could not call it.
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), std::move(t)));
  GameObject& go = *object;
  go.scene_ = parent ? parent->gameObject().scene_ : &scene;
  go.transform_->gameObject_ = &go;
  go.transform_->awoken_ = true;
  objects_.push_back(std::move(object));
  if (parent) {
    // Attach without the world pose dance: a new object starts at its parent's origin.
    go.transform_->parent_ = parent;
    parent->children_.push_back(go.transform_.get());
    go.transform_->MarkDirty();
  }
  // A new object's own flag is on, so its state in the hierarchy is simply its parent's.
  go.activeInHierarchy_ = parent ? parent->gameObject().activeInHierarchy_ : true;
  return go;
}

Component& ObjectWorld::Attach(GameObject& owner, std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = &owner;
  // A rising number that never changes afterwards; the tick lists are sorted by it, so components
  // tick in the order they were attached.
  c.order_ = nextOrder_++;
  owner.components_.push_back(std::move(component));
  // Holds attached components whether they tick or not; ApplicationQuit walks it.
  ticking_.push_back(&c);
  if (buildDepth_ > 0) {
    building_.push_back(&c);
  } else if (owner.activeInHierarchy_) {
    Activate(c);
  }
  return c;
}

void ObjectWorld::EndBuild() {
  // Builds nest: with a depth of 2, the inner end only lowers it to 1 and the outer end runs the
  // hooks.
  if (--buildDepth_ > 0) return;
  // Awake and OnEnable object by object, in the order things were added.
  std::vector<Component*> built;
  // Emptied first, so a hook that starts a build of its own fills a fresh list, not the one being
  // walked.
  built.swap(building_);
  std::vector<std::shared_ptr<ObjectLife>> lives;
  lives.reserve(built.size());
  for (Component* c : built) lives.push_back(c->Life());
  for (size_t i = 0; i < built.size(); ++i) {
    if (!lives[i]->alive) continue;
    Component& c = *built[i];
    if (c.gameObject_->activeInHierarchy_ && !c.IsDestroying()) Activate(c);
  }
}

static bool IsBuilding(const std::vector<Component*>& building, const Component& c) {
  return std::find(building.begin(), building.end(), &c) != building.end();
}

void ObjectWorld::Activate(Component& c) {
  // Still waiting for its build to end; EndBuild will activate it then.
  if (buildDepth_ > 0 && IsBuilding(building_, c)) return;
  auto life = c.Life();
  if (!c.awoken_) {
    // Set before the call, so an Awake that throws or leads back here is not run twice. Awake also
    // runs for a disabled component; only OnEnable needs it enabled.
    c.awoken_ = true;
    Guard(c, "Awake", [&] { c.Awake(); });
    if (!life->alive) return;
  }
  // Checked after Awake, which may have disabled, deactivated or destroyed the component. The
  // onEnableCalled_ flag keeps OnEnable from running twice without an OnDisable between.
  if (c.enabled_ && !c.onEnableCalled_ && c.gameObject_->activeInHierarchy_ && !c.IsDestroying()) {
    c.onEnableCalled_ = true;
    JoinTicks(c);
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
    if (life->alive && !c.started_) QueueStart(c);
  }
}

void ObjectWorld::Deactivate(Component& c, bool stopRoutines) {
  if (c.onEnableCalled_) {
    c.onEnableCalled_ = false;
    LeaveTicks(c);
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
  }
  // Deactivating an object stops its routines; disabling a component does not.
  if (stopRoutines) routines_.StopAll(c);
}

void ObjectWorld::QueueStart(Component& c) {
  // Enabling, disabling and enabling again before Start leaves a single entry in the queue.
  if (c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.push_back(&c);
}

void ObjectWorld::RefreshActive(GameObject& go, bool parentActive) {
  bool now = parentActive && go.activeSelf_;
  // Nothing changes below either, so the walk ends. Example: switching on a child of an inactive
  // parent sets its own flag, but now stays false and no hook runs.
  if (now == go.activeInHierarchy_) return;
  go.activeInHierarchy_ = now;
  auto life = go.Life();
  // Hooks may add, remove or reparent; walk copies and check what is still there.
  std::vector<Component*> comps;
  comps.reserve(go.components_.size());
  for (auto& c : go.components_) comps.push_back(c.get());
  std::vector<Ref<Component>> refs(comps.begin(), comps.end());
  for (auto& r : refs) {
    Component* c = r.get();
    if (!c || c->IsDestroying()) continue;
    if (now != go.activeInHierarchy_) break;  // a hook flipped it back
    if (now) {
      Activate(*c);
    } else {
      Deactivate(*c, true);
    }
    if (!life->alive) return;
  }
  // The children get the object's present state, not the one computed above, since a hook may have
  // flipped it. A child that was moved elsewhere meanwhile is left to its new parent.
  std::vector<Ref<Transform>> children(go.transform_->children_.begin(), go.transform_->children_.end());
  for (auto& child : children) {
    if (Transform* t = child.get(); t && t->parent_ == go.transform_.get()) {
      RefreshActive(t->gameObject(), go.activeInHierarchy_);
    }
  }
}

void ObjectWorld::SetActive(GameObject& go, bool value) {
  if (go.activeSelf_ == value) return;
  go.activeSelf_ = value;
  // The flag is kept, but an object on its way out gets its last OnDisable from DestroyTree.
  if (go.IsDestroying()) return;
  Transform* parent = go.transform_->parent_;
  RefreshActive(go, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void ObjectWorld::SetEnabled(Component& c, bool value) {
  if (c.enabled_ == value) return;
  c.enabled_ = value;
  if (c.IsDestroying()) return;
  if (value) {
    if (c.gameObject_->activeInHierarchy_) Activate(c);
  } else {
    Deactivate(c, false);
  }
}

void ObjectWorld::OnParentChanged(GameObject& go) {
  Transform* parent = go.transform_->parent_;
  // An object taken off its parent stays in the scene it was in.
  Scene& scene = parent ? *parent->gameObject().scene_ : *go.scene_;
  if (&scene != go.scene_) MoveToScene(go, scene);
  if (!go.IsDestroying()) RefreshActive(go, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void ObjectWorld::MoveToScene(GameObject& go, Scene& scene) {
  go.scene_ = &scene;
  for (Transform* child : go.transform_->children_) MoveToScene(child->gameObject(), scene);
}

void ObjectWorld::Destroy(GameObject& go, float delay) {
  if (go.IsDestroying()) return;
  if (delay > 0) {
    // Not marked as destroying yet, so it keeps running. Called at time 10 with a delay of 2, it
    // goes at the first EndOfFrame whose game time is 12 or more. The life token tells whether the
    // pointer may still be used by then.
    delayed_.push_back({&go, nullptr, go.Life(), Time::time() + delay});
    return;
  }
  go.MarkDestroying();
  destroyQueue_.push_back(&go);
}

void ObjectWorld::Destroy(Component& c, float delay) {
  if (c.IsDestroying()) return;
  if (Transform* t = dynamic_cast<Transform*>(&c)) {
    Log::Warning("Can't remove the Transform of " + t->gameObject().name + "; destroy the object instead");
    return;
  }
  if (delay > 0) {
    delayed_.push_back({nullptr, &c, c.Life(), Time::time() + delay});
    return;
  }
  c.MarkDestroying();
  componentDestroyQueue_.push_back(&c);
}

void ObjectWorld::DestroyComponentNow(Component& c) {
  auto life = c.Life();
  if (!life->alive) return;
  Deactivate(c, true);
  // A component that never had Awake gets no OnDestroy. Kill comes after the hook, so Refs to the
  // component still work inside it.
  if (c.awoken_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
  // Again, because OnDestroy may have started a routine after Deactivate stopped them.
  routines_.StopAll(c);
  c.MarkDestroying();
  c.Kill();
  deadComponents_ = true;
  // Off the object now; the memory goes once no list points at it.
  auto& list = c.gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    graveyard_.push_back(std::move(*it));
    list.erase(it);
  }
}

void ObjectWorld::DestroyTree(GameObject& go) {
  auto life = go.Life();
  if (!life->alive) return;
  go.MarkDestroying();
  // OnDisable for the whole tree first, then OnDestroy children first.
  if (go.activeInHierarchy_) {
    // With its own flag off, RefreshActive computes false whatever the parent's state, and so runs
    // OnDisable down the tree.
    go.activeSelf_ = false;
    Transform* parent = go.transform_->parent_;
    RefreshActive(go, parent ? parent->gameObject().activeInHierarchy_ : true);
  }
  std::vector<Ref<Transform>> children(go.transform_->children_.begin(), go.transform_->children_.end());
  for (auto& child : children) {
    if (Transform* t = child.get()) DestroyTree(t->gameObject());
  }
  // A hook of a child may already have destroyed this object through another call.
  if (!life->alive) return;
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (!c.Life()->alive) continue;
    if (c.awoken_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    routines_.StopAll(c);
  }
  // Killed only after the last OnDestroy has run, so the object's components can still reach one
  // another through Refs in that hook.
  for (auto& c : go.components_) {
    c->MarkDestroying();
    c->Kill();
  }
  go.transform_->Kill();
  go.transform_->DetachFromParent();
  go.Kill();
  deadObjects_ = true;
  deadComponents_ = true;
}

void ObjectWorld::DestroyImmediate(GameObject& go) {
  DestroyTree(go);
  FreeDead();
}

void ObjectWorld::DestroyScene(const Scene& scene) {
  for (GameObject* root : RootsOf(scene)) DestroyTree(*root);
  FreeDead();
}

void ObjectWorld::DestroyAll() {
  std::vector<GameObject*> roots;
  for (auto& o : objects_) {
    if (o->Life()->alive && !o->transform_->parent_) roots.push_back(o.get());
  }
  // The OnDestroy of one root may destroy another; its Ref then gives null and it is skipped.
  std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
  for (auto& r : refs) {
    if (GameObject* go = r.get()) DestroyTree(*go);
  }
  FreeDead();
  objects_.clear();
}

void ObjectWorld::EndOfFrame(double gameTime) {
  // Timed destroys whose time has come join this frame's queue.
  if (!delayed_.empty()) {
    // Entries still waiting go to the front; those due, and those whose target is already dead, go
    // to the back to be taken out. Both groups keep their order.
    auto due = std::stable_partition(delayed_.begin(), delayed_.end(),
                                     [&](const DelayedDestroy& d) { return d.life->alive && d.at > gameTime; });
    std::vector<DelayedDestroy> now(due, delayed_.end());
    delayed_.erase(due, delayed_.end());
    for (auto& d : now) {
      if (!d.life->alive) continue;
      if (d.object) Destroy(*d.object);
      if (d.component) Destroy(*d.component);
    }
  }
  // OnDestroy may destroy more; keep going until the queues are dry.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Component*> comps;
    // Swapped out so that destroys called from hooks land in an empty queue and are taken up by
    // the next round. Components go before objects in each round.
    comps.swap(componentDestroyQueue_);
    std::vector<Ref<Component>> compRefs(comps.begin(), comps.end());
    for (auto& r : compRefs) {
      if (Component* c = r.get()) DestroyComponentNow(*c);
    }
    std::vector<GameObject*> objs;
    objs.swap(destroyQueue_);
    std::vector<Ref<GameObject>> objRefs(objs.begin(), objs.end());
    for (auto& r : objRefs) {
      if (GameObject* go = r.get()) DestroyTree(*go);
    }
  }
  FreeDead();
}

// Frees what was marked dead. The lists must be purged before the memory goes, because the test
// for dead reads the component itself. A DestroyImmediate during a pass has run its hooks by now;
// only the freeing waits.
void ObjectWorld::FreeDead() {
  // Never while a tick pass walks the lists: the end of the frame frees them.
  if (passDepth_ > 0) return;
  if (!deadComponents_ && !deadObjects_) return;
  auto dead = [](Component* c) { return !c || !c->Life()->alive; };
  std::erase_if(ticking_, dead);
  for (TickList& list : ticks_) {
    for (TickEntry& e : list.entries) {
      if (e.component && dead(e.component)) e.component = nullptr, list.holes = true;
    }
  }
  CloseHoles();
  std::erase_if(startQueue_, dead);
  std::erase_if(building_, dead);
  // An OnDestroy run by a scene's unload may have queued an object or a
  // component the same unload then took down: forget them before they are freed.
  std::erase_if(componentDestroyQueue_, dead);
  std::erase_if(destroyQueue_, [](GameObject* go) { return !go || !go->Life()->alive; });
  graveyard_.clear();
  deadComponents_ = false;
  if (deadObjects_) {
    // Move the dead out first: their destructors must not see the list mid-change.
    std::vector<std::unique_ptr<GameObject>> gone;
    // Stable, to keep the survivors in creation order, which Find and RootsOf follow.
    auto it = std::stable_partition(objects_.begin(), objects_.end(), [](const auto& o) { return o->Life()->alive; });
    for (auto d = it; d != objects_.end(); ++d) gone.push_back(std::move(*d));
    objects_.erase(it, objects_.end());
    deadObjects_ = false;
    // Children before parents, so no transform points at a freed parent.
    for (auto d = gone.rbegin(); d != gone.rend(); ++d) d->reset();
  }
}

void ObjectWorld::RunStarts() {
  PassScope pass(passDepth_);
  // The size is read anew each time, so a component enabled by another's Start gets its own Start
  // in this same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (!c || !c->Life()->alive) continue;
    // Cleared before the checks below: a component skipped because it is disabled can then be
    // queued again by its next OnEnable.
    c->startQueued_ = false;
    startQueue_[i] = nullptr;
    if (c->started_ || !c->onEnableCalled_ || c->IsDestroying()) continue;
    c->started_ = true;
    Guard(*c, "Start", [&] { c->Start(); });
  }
  startQueue_.clear();
}

uint8_t ObjectWorld::HookOf(int list) {
  // The order must match the list numbers that FixedUpdate, Update and LateUpdate pass to Tick: 0,
  // 1 and 2.
  static constexpr uint8_t hooks[kTickLists] = {Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate};
  return hooks[list];
}

void ObjectWorld::JoinTicks(Component& c) {
  for (int i = 0; i < kTickLists; ++i) {
    // The component was found not to use this hook, so it stays off that list for good.
    if (c.unusedHooks_ & HookOf(i)) continue;
    TickList& list = ticks_[i];
    auto& entries = list.entries;
    // Mostly the newest: the end is the place to look first.
    auto at = entries.end();
    if (!entries.empty() && entries.back().order >= c.order_) {
      at = std::lower_bound(entries.begin(), entries.end(), c.order_,
                            [](const TickEntry& e, uint64_t order) { return e.order < order; });
    }
    if (at != entries.end() && at->order == c.order_) {
      at->component = &c;  // back in the slot it left
      continue;
    }
    const size_t index = static_cast<size_t>(at - entries.begin());
    // Keeps the list sorted. Example: order 7 joining 3, 5, 9 goes in at index 2. A pass standing
    // on 9, also index 2, is moved to 3; otherwise it would meet 9 a second time.
    entries.insert(at, TickEntry{c.order_, &c});
    // A pass at or past this place moves along with what it was on.
    for (size_t* cursor : list.cursors) {
      if (*cursor >= index) ++*cursor;
    }
  }
}

void ObjectWorld::LeaveTick(TickList& list, const Component& c) {
  auto& entries = list.entries;
  auto at = std::lower_bound(entries.begin(), entries.end(), c.order_,
                             [](const TickEntry& e, uint64_t order) { return e.order < order; });
  if (at == entries.end() || at->order != c.order_ || !at->component) return;
  // Emptied, not erased: erasing would shift the entries under a running pass. The order number
  // stays, so searches still work and JoinTicks can refill the slot.
  at->component = nullptr;
  list.holes = true;
}

void ObjectWorld::LeaveTicks(Component& c) {
  for (TickList& list : ticks_) LeaveTick(list, c);
}

void ObjectWorld::CloseHoles() {
  for (TickList& list : ticks_) {
    // Erasing is only possible with no pass on this list. When passes nest, the inner one leaves
    // the holes for the outer one to close.
    if (!list.holes || !list.cursors.empty()) continue;
    std::erase_if(list.entries, [](const TickEntry& e) { return !e.component; });
    list.holes = false;
  }
}

void ObjectWorld::Tick(int index, const char* name, void (Component::*call)()) {
  PassScope pass(passDepth_);
  TickList& list = ticks_[index];
  const uint8_t hook = HookOf(index);
  size_t i = 0;
  // Registers the address of the index, so JoinTicks can move it when an insertion shifts the
  // entries.
  list.cursors.push_back(&i);
  // Components added during the pass have not started, so they wait for the next one.
  for (; i < list.entries.size(); ++i) {
    Component* c = list.entries[i].component;
    if (!c || !c->started_ || !c->onEnableCalled_ || c->IsDestroying()) continue;
    Guard(*c, name, [&] { (c->*call)(); });
    // The base hook ran: this component never uses it.
    if ((c->unusedHooks_ & hook) && i < list.entries.size() && list.entries[i].component == c) {
      list.entries[i].component = nullptr;
      list.holes = true;
    }
  }
  // Must come before CloseHoles, which skips a list that still has a cursor.
  list.cursors.pop_back();
  CloseHoles();
}

void ObjectWorld::FixedUpdate() { Tick(0, "FixedUpdate", &Component::FixedUpdate); }
void ObjectWorld::Update() { Tick(1, "Update", &Component::Update); }
void ObjectWorld::LateUpdate() { Tick(2, "LateUpdate", &Component::LateUpdate); }

void ObjectWorld::ApplicationQuit() {
  PassScope pass(passDepth_);
  // Fixed beforehand, so components added by a quit hook are not visited.
  const size_t n = ticking_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = ticking_[i];
    if (!c->onEnableCalled_ || c->IsDestroying()) continue;
    Guard(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
}

std::vector<GameObject*> ObjectWorld::RootsOf(const Scene& scene) const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_) {
    if (o->scene_ == &scene && !o->transform_->parent_ && o->Life()->alive) roots.push_back(o.get());
  }
  return roots;
}

// Goes through the objects in creation order, so among equal names or tags the oldest active one
// wins. The cost grows with the number of objects.
GameObject* ObjectWorld::Find(std::string_view key, bool byTag) const {
  for (const auto& o : objects_) {
    if (!o->Life()->alive || !o->activeInHierarchy_ || o->IsDestroying()) continue;
    if ((byTag ? o->tag : o->name) == key) return o.get();
  }
  return nullptr;
}
