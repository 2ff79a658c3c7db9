#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Component;

// Owns every running routine and resumes those whose wait is over, once per
// frame. A routine stopped while it runs is finished off once it suspends.
class RoutineRunner {
 public:
  RoutineRunner() = default;
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  void StopEverything();
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const;

  // The routine phase of a frame.
  void Step(double gameTime, double realtime, int64_t frame);

 private:
  struct Entry {
    uint64_t id = 0;
    const Component* owner = nullptr;
    std::shared_ptr<ObjectLife> ownerLife;
    Routine routine;
    bool stopped = false;
    bool running = false;
  };
  bool Advance(Entry& entry);  // false once finished
  static bool WaitOver(const RoutineWait& wait, double gameTime, double realtime, int64_t frame);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  int depth_ = 0;  // > 0 while a routine is being resumed
};
