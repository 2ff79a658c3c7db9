/*
 * Holds an object's state and the typed lookups over its components. The transform is kept apart
 * from the component list, so lookups check it separately. State changes such as activation and
 * attaching go through the ObjectWorld, which is a friend and writes the private fields directly.
 * Lookups pass over components marked for destruction, though these stay in the list until the
 * world takes them off.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class ObjectWorld;
class Scene;

// A scene object: name, tag, layer, active flag, a Transform and components.
// Scenes own objects; objects own their components.
class GameObject final : public Object {
 public:
  ~GameObject() override;

  std::string tag = "Untagged";
  // 0..31; components hear of a change through OnLayerChanged.
  int layer() const { return layer_; }
  void SetLayer(int value);

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }
  ObjectWorld& world() const { return *world_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  bool CompareTag(std::string_view other) const { return tag == other; }

  // Awake and OnEnable run at once when the object is active (or when the
  // surrounding build ends, inside a scene build or Instantiate).
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Starts at this object itself and climbs to the root, whether or not the objects on the way are
  // active.
  template <class T>
  T* GetComponentInParent() const;
  // May still hold components marked for destruction, and leaves out the transform. Hooks can add
  // or remove entries, so don't keep iterators across a call that may run one.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // A new object in the active scene, or under `parent` in the parent's scene.
  static GameObject& Create(std::string name, Transform* parent = nullptr);
  // The same with a transform of a derived kind (a RectTransform for UI).
  template <class TransformT>
  static GameObject& CreateWith(std::string name, Transform* parent = nullptr);
  // The first active object of that name (or tag) in the loaded scenes.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);

 private:
  friend class ObjectWorld;
  // Leaves the scene unset; ObjectWorld::CreateGameObject fills it in and links the transform back
  // to the object.
  GameObject(ObjectWorld& world, std::string name, std::unique_ptr<Transform> transform);
  static GameObject& CreateImpl(std::string name, Transform* parent, std::unique_ptr<Transform> t);
  Component& Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  ObjectWorld* world_;
  Scene* scene_ = nullptr;
  std::unique_ptr<Transform> transform_;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  // Cached: true when this object and all its ancestors have activeSelf_ set.
  // ObjectWorld::RefreshActive keeps it in step, so setting it by hand would skip the hooks.
  bool activeInHierarchy_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  static_assert(!std::is_base_of_v<Transform, T>, "the transform comes with the object");
  // T's constructor runs before Attach sets the owner, so work that needs the object belongs in
  // Awake.
  return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
  // Only a base of Transform or a kind of it can match here; for other types the cast is compiled
  // out.
  if constexpr (std::is_base_of_v<T, Transform> || std::is_base_of_v<Transform, T>) {
    if (auto* t = dynamic_cast<T*>(transform_.get())) return t;
  }
  for (const auto& c : components_) {
    if (c->IsDestroying()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  if constexpr (std::is_base_of_v<T, Transform> || std::is_base_of_v<Transform, T>) {
    if (auto* t = dynamic_cast<T*>(transform_.get())) out.push_back(t);
  }
  for (const auto& c : components_) {
    if (c->IsDestroying()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  // An inactive object has no active descendants, so the whole branch can be dropped here.
  if (!includeInactive && !activeInHierarchy_) return;
  for (T* c : GetComponents<T>()) {
    out.push_back(c);
    if (firstOnly) return;
  }
  // Depth first: an object's own components come before its children's, and one child's whole
  // subtree before the next child. GetComponentInChildren returns the first hit in this order.
  for (Transform* child : transform_->children()) {
    child->gameObject().CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_.get(); t; t = t->parent()) {
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class TransformT>
GameObject& GameObject::CreateWith(std::string name, Transform* parent) {
  static_assert(std::is_base_of_v<Transform, TransformT>);
  return CreateImpl(std::move(name), parent, std::make_unique<TransformT>());
}
