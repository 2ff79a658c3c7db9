#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

// Timed routines as C++20 coroutines. A routine is a member function (or any
// function) returning Routine that awaits the waits below:
//
//   Routine Blink() {
//     co_await WaitForSeconds(1);   // game time: stands still while paused
//     co_await NextFrame();
//     co_await OtherRoutine();      // runs a routine inside this one
//   }
//
// Start it with Component::StartCoroutine; it then belongs to that component.

enum class WaitKind : uint8_t { None, NextFrame, GameTime, Realtime, Until };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;   // game time or realtime to reach
  int64_t frame = 0;  // frame it began: never over within that frame
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    promise_type* root = this;
    std::coroutine_handle<> leaf;          // on the root: the innermost frame to resume
    std::coroutine_handle<> continuation;  // the routine that awaits this one
    RoutineWait wait;                      // on the root
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        promise_type& p = h.promise();
        if (p.continuation) {
          p.root->leaf = p.continuation;
          return p.continuation;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

  // Resumes the innermost frame once. Returns true while the routine is not finished.
  bool Resume();
  const RoutineWait& Wait() const { return handle_.promise().wait; }
  std::exception_ptr Exception() const { return handle_ ? handle_.promise().exception : nullptr; }

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.root = parent.promise().root;
    child.continuation = parent;
    child.root->leaf = handle_;
    child.root->wait = {};
    return handle_;
  }
  void await_resume() const {
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
// Shared body of the waits: records what the root waits for and suspends.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    Routine::promise_type* root = h.promise().root;
    root->leaf = h;
    root->wait = std::move(wait);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits the given seconds of scaled game time (no time passes while paused).
detail::WaitAwaiter WaitForSeconds(double seconds);
// Waits the given real seconds, paused or not.
detail::WaitAwaiter WaitForSecondsRealtime(double seconds);
// Waits until the routine phase of the next frame.
detail::WaitAwaiter NextFrame();
// Checks the condition once per frame and goes on once it holds.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);

// Names a started routine so it can be stopped. Zero is no routine.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};
