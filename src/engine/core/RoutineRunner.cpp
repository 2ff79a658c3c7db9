/*
 * Keeps a list of coroutines with their owners and drives each from one wait to the next. Start
 * runs a body up to its first wait at once; after that Step tests the recorded wait on each frame
 * and resumes the body when it is over. Stopping only sets a flag, and Compact later frees the
 * flagged entries. depth_ counts the bodies now on the stack, so a Start or Stop made from inside
 * a body leaves the freeing to a later Compact.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

RoutineRunner::~RoutineRunner() { StopEverything(); }

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = &owner;
  entry->ownerLife = owner.Life();
  entry->routine = std::move(routine);
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  RoutineHandle handle{e.id};
  // Like the game expects: the body runs up to its first wait right away.
  Entry* self = entries_.back().get();
  if (!Advance(*self)) self->stopped = true;
  // Read before compacting: a body that ran to its end is freed there.
  const bool stopped = self->stopped;
  if (depth_ == 0) Compact();
  return stopped ? RoutineHandle{} : handle;
}

// Returns false when the body ended or was stopped during its own run; the caller then marks the
// entry stopped. Only an exception that escapes the outermost routine is logged here, since a
// child's is rethrown into the routine awaiting it.
bool RoutineRunner::Advance(Entry& entry) {
  entry.running = true;
  ++depth_;
  bool alive = entry.routine.Resume();
  --depth_;
  entry.running = false;
  if (!alive) {
    if (std::exception_ptr ex = entry.routine.Exception()) {
      std::string what = "unknown error";
      try {
        std::rethrow_exception(ex);
      } catch (const std::exception& e) {
        what = e.what();
      } catch (...) {
      }
      // The body may have destroyed its owner, so the life flag is read before the owner pointer
      // is used.
      std::string owner = entry.ownerLife->alive ? entry.owner->gameObject().name : "?";
      Log::Error("Routine on " + owner + " failed: " + what);
    }
  }
  return alive && !entry.stopped;
}

void RoutineRunner::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (auto& e : entries_) {
    if (e->id == handle.id) e->stopped = true;
  }
  if (depth_ == 0) Compact();
}

void RoutineRunner::StopAll(const Component& owner) {
  bool any = false;
  for (auto& e : entries_) {
    if (e->owner == &owner && !e->stopped) {
      e->stopped = true;
      any = true;
    }
  }
  if (any && depth_ == 0) Compact();
}

void RoutineRunner::StopEverything() {
  for (auto& e : entries_) e->stopped = true;
  if (depth_ == 0) Compact();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  if (!handle) return false;
  for (const auto& e : entries_) {
    if (e->id == handle.id) return !e->stopped;
  }
  return false;
}

size_t RoutineRunner::Count() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

bool RoutineRunner::WaitOver(const RoutineWait& wait, double gameTime, double realtime, int64_t frame) {
  // A wait begun in frame 10 can end in frame 11 at the earliest, even one of zero seconds.
  if (frame <= wait.frame) return false;
  switch (wait.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    // A microsecond of slack: waits are written in float seconds, the clocks are doubles.
    case WaitKind::GameTime: return gameTime + 1e-6 >= wait.until;
    case WaitKind::Realtime: return realtime + 1e-6 >= wait.until;
    case WaitKind::Until: return !wait.predicate || wait.predicate();
  }
  return true;
}

void RoutineRunner::Step(double gameTime, double realtime, int64_t frame) {
  // Routines started during this pass wait for the next frame's pass.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    // Each entry is a separate heap object, so this reference survives a body that starts routines
    // and makes entries_ reallocate.
    Entry& e = *entries_[i];
    if (e.stopped) continue;
    if (!e.ownerLife->alive) {
      e.stopped = true;
      continue;
    }
    bool over = false;
    try {
      over = WaitOver(e.routine.Wait(), gameTime, realtime, frame);
    } catch (const std::exception& ex) {
      Log::Error(std::string("Routine wait condition failed: ") + ex.what());
      e.stopped = true;
      continue;
    }
    if (over && !Advance(e)) e.stopped = true;
  }
  Compact();
}

void RoutineRunner::Compact() {
  // Frames are destroyed here, never while one of them is on the stack.
  std::vector<std::unique_ptr<Entry>> dead;
  // Survivors keep their start order, which is the order Step resumes them in. The dead leave
  // entries_ before their frames are destroyed, so a local's destructor that calls back into the
  // runner finds a whole list.
  auto it =
      std::stable_partition(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped || e->running; });
  for (auto d = it; d != entries_.end(); ++d) dead.push_back(std::move(*d));
  entries_.erase(it, entries_.end());
  dead.clear();
}
