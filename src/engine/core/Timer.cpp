/*
 * Delays a task by running it as a coroutine on the given component; whether a load is under way
 * is asked when the delay ends, not when the task is scheduled.
 */
#include "engine/core/Timer.h"

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

namespace {
// Parameters are taken by value because the coroutine frame must own the task after Schedule has
// returned.
Routine RunLater(float delay, std::function<void()> task) {
  co_await WaitForSeconds(delay);
  if (!Timer::IsLoading()) task();
}
}  // namespace

void Timer::Schedule(Component& behaviour, float delay, std::function<void()> task) {
  behaviour.StartCoroutine(RunLater(delay, std::move(task)));
}

void Timer::SetLoadingCheck(std::function<bool()> check) { loadingCheck_ = std::move(check); }

bool Timer::IsLoading() { return loadingCheck_ ? loadingCheck_() : SceneManager::IsLoading(); }
