/*
 * Forwards object calls to the ObjectWorld that holds the lists. Creating and finding go through
 * the current Engine, so they need one to be running; activation, attaching and destruction use
 * the object's own world. The free Destroy functions take null as nothing to do.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/ObjectWorld.h"
#include "engine/core/SceneManager.h"

GameObject::GameObject(ObjectWorld& world, std::string objectName, std::unique_ptr<Transform> t)
    : world_(&world), transform_(std::move(t)) {
  name = std::move(objectName);
}

GameObject::~GameObject() {
  // Components first: they may still look at the transform while going.
  components_.clear();
  transform_.reset();
}

void GameObject::SetActive(bool value) { world_->SetActive(*this, value); }

void GameObject::SetLayer(int value) {
  if (value == layer_) return;
  layer_ = value;
  // By index, since OnLayerChanged may add a component and reallocate the vector. The layer is
  // already stored, so a hook that reads it sees the new value.
  for (size_t i = 0; i < components_.size(); ++i) {
    if (!components_[i]->IsDestroying()) components_[i]->OnLayerChanged();
  }
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  return world_->Attach(*this, std::move(component));
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
  return CreateImpl(std::move(name), parent, std::make_unique<Transform>());
}

// The active scene is passed even when there is a parent; CreateGameObject then takes the parent's
// scene instead.
GameObject& GameObject::CreateImpl(std::string name, Transform* parent, std::unique_ptr<Transform> t) {
  Engine& engine = Engine::Current();
  return engine.world().CreateGameObject(std::move(name), parent, std::move(t), engine.sceneManager().ActiveScene());
}

GameObject* GameObject::Find(std::string_view name) { return Engine::Current().world().Find(name, false); }

GameObject* GameObject::FindWithTag(std::string_view tag) { return Engine::Current().world().Find(tag, true); }

void Destroy(GameObject* object, float delay) {
  if (object) object->world().Destroy(*object, delay);
}

void Destroy(Component* component, float delay) {
  if (component) component->gameObject().world().Destroy(*component, delay);
}

void DestroyImmediate(GameObject* object) {
  if (object) object->world().DestroyImmediate(*object);
}
