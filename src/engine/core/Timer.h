#pragma once

#include <functional>

class Component;

// The shared scheduler: runs a task once after some seconds of game time, as
// a routine of the given component (so it dies with it and stands still while
// paused). A task whose time comes while a scene load is under way is dropped.
class Timer {
 public:
  static void Schedule(Component& behaviour, float delay, std::function<void()> task);
  // What "a scene load is under way" means; the screen manager sets it. By
  // default it is a pending SceneManager load.
  static void SetLoadingCheck(std::function<bool()> check);
  static bool IsLoading();

 private:
  static inline std::function<bool()> loadingCheck_;
};
