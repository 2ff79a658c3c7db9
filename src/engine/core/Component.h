#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Collider;
class GameObject;
class Transform;

// Base of everything attached to a GameObject. Override the hooks you need:
// Awake once when the object first becomes active, OnEnable / OnDisable with
// activation, Start once before the first update, then the ticks.
// Overrides of FixedUpdate, Update and LateUpdate never call Component's own
// (it marks the tick unused, so the engine stops calling it).
class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;  // defined in GameObject.h
  bool CompareTag(std::string_view tag) const;

  // Runs the routine up to its first wait now, then on the routine phase of
  // each frame. Not started (and a warning logged) when the object is inactive.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { unusedHooks_ |= kFixedUpdate; }
  virtual void Update() { unusedHooks_ |= kUpdate; }
  virtual void LateUpdate() { unusedHooks_ |= kLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
  // The object's layer changed (GameObject::SetLayer).
  virtual void OnLayerChanged() {}
  virtual void OnApplicationQuit() {}

 private:
  friend class ObjectWorld;
  friend class GameObject;
  static constexpr uint8_t kFixedUpdate = 1;
  static constexpr uint8_t kUpdate = 2;
  static constexpr uint8_t kLateUpdate = 4;

  GameObject* gameObject_ = nullptr;
  uint64_t order_ = 0;  // when it was added, for the tick lists
  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnableCalled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  uint8_t unusedHooks_ = 0;
};
