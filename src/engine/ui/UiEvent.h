#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

// A list of callbacks a widget calls (a button's onClick, a field's onEndEdit).
// Listeners may add or clear listeners while being called; the change counts
// from the next call. A listener that throws is logged and the others still run.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    std::vector<Listener> calling = listeners_;
    for (const Listener& listener : calling) {
      try {
        listener(args...);
      } catch (const std::exception& e) {
        Log::Error(std::string("UI listener failed: ") + e.what());
      } catch (...) {
        Log::Error("UI listener failed: unknown error");
      }
    }
  }

 private:
  std::vector<Listener> listeners_;
};
