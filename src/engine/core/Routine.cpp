/*
 * Resumes a coroutine chain at its innermost frame and builds the wait records that decide when
 * the chain may next be resumed.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

bool Routine::Resume() {
  if (done()) return false;
  promise_type& p = handle_.promise();
  p.wait = {};
  // leaf is empty until the first wait or child routine sets it, so the first call starts the
  // root's own body.
  std::coroutine_handle<> target = p.leaf ? p.leaf : std::coroutine_handle<>(handle_);
  target.resume();
  return !handle_.done();
}

detail::WaitAwaiter WaitForSeconds(double seconds) {
  return {RoutineWait{WaitKind::GameTime, Time::time() + seconds, Time::frameCount(), {}}};
}

detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
  return {RoutineWait{WaitKind::Realtime, Time::realtimeSinceStartup() + seconds, Time::frameCount(), {}}};
}

detail::WaitAwaiter NextFrame() { return {RoutineWait{WaitKind::NextFrame, 0, Time::frameCount(), {}}}; }

detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return {RoutineWait{WaitKind::Until, 0, Time::frameCount(), std::move(predicate)}};
}
