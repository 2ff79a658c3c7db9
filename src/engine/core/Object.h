#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Shared by an object and every Ref to it: tells the Refs whether the object
// still exists, without them owning it.
struct ObjectLife {
  bool alive = true;
};

// Base of scene objects and components: a name, an instance id and the life
// token that Ref<T> reads.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::string name;

  uint64_t GetInstanceID() const { return instanceId_; }
  const std::shared_ptr<ObjectLife>& Life() const { return life_; }
  // True once Destroy was called on it (it still exists until the end of the frame).
  bool IsDestroying() const { return destroying_; }

 protected:
  void MarkDestroying() { destroying_ = true; }
  void Kill() { life_->alive = false; }

 private:
  friend class ObjectWorld;
  uint64_t instanceId_;
  std::shared_ptr<ObjectLife> life_;
  bool destroying_ = false;
};

class GameObject;
class Component;

// Destruction is deferred to the end of the frame, like the game expects.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
// Right now: for tear-down code and tests.
void DestroyImmediate(GameObject* object);
