/*
 * Gives access to a load's progress through a State that copies of the handle share, so a change
 * made through one copy shows in the others. A handle without a state answers false, zero or an
 * empty name, and its setter does nothing.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The handle of a scene load under way.
class AsyncOperation {
 public:
  struct State {
    std::string sceneName;
    int64_t requestFrame = 0;
    bool isDone = false;
    bool failed = false;
    bool allowSceneActivation = true;
    float progress = 0;
  };

  AsyncOperation() = default;
  explicit AsyncOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}

  bool valid() const { return state_ != nullptr; }
  // An empty handle never reports done, so check valid() before waiting on this.
  bool isDone() const { return state_ && state_->isDone; }
  bool failed() const { return state_ && state_->failed; }
  float progress() const { return state_ ? state_->progress : 0.0f; }
  bool allowSceneActivation() const { return state_ && state_->allowSceneActivation; }
  void SetAllowSceneActivation(bool allow) {
    if (state_) state_->allowSceneActivation = allow;
  }
  const std::string& sceneName() const;

 private:
  std::shared_ptr<State> state_;
};
