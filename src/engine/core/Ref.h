#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/Object.h"

// Thrown when code goes through a Ref whose object was destroyed. The engine
// catches it around each hook, logs it and carries on with the frame.
class MissingReferenceError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A non-owning handle to a scene object or component that reads as null once
// the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object), life_(object ? object->Life() : nullptr) {}
  Ref(T& object) : ptr_(&object), life_(object.Life()) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
      : ptr_(other.get()), life_(ptr_ ? other.life() : nullptr) {}

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }
  const std::shared_ptr<ObjectLife>& life() const { return life_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T& Checked() const {
    T* p = get();
    if (!p)
      throw MissingReferenceError("The object of type " + std::string(typeid(T).name()) +
                                  " has been destroyed or was never set.");
    return *p;
  }

  T* ptr_ = nullptr;
  std::shared_ptr<ObjectLife> life_;
};
