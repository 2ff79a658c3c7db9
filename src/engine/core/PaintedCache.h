#pragma once

#include <exception>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

// Values by name, each made by its painter the first time it is asked for
// and kept until the name is registered again, so runs that never draw never
// pay for the pixels. `kind` names the values in messages ("texture").
template <class T>
class PaintedCache {
 public:
  using Painter = std::function<T()>;

  explicit PaintedCache(std::string kind) : kind_(std::move(kind)) {}

  // Replaces a painter of the same name (the next Find paints afresh). Throws
  // std::invalid_argument for an empty name or an empty painter.
  void Register(const std::string& name, Painter painter) {
    if (name.empty()) throw std::invalid_argument("a " + kind_ + " needs a name to be registered");
    if (!painter) throw std::invalid_argument(kind_ + " " + name + " was registered with no painter");
    painters_[name] = std::move(painter);
    made_.erase(name);
  }
  bool Has(const std::string& name) const { return painters_.count(name) > 0; }
  // An empty value for an empty name; an empty value with one logged warning
  // for an unknown one, and with one logged error when the painter throws.
  // The reference lasts until the name is registered again.
  const T& Find(const std::string& name) {
    if (name.empty()) return none_;
    auto made = made_.find(name);
    if (made != made_.end()) return made->second;
    auto it = painters_.find(name);
    T value{};
    if (it == painters_.end()) {
      Log::Warning("no " + kind_ + " named " + name);
    } else {
      try {
        value = it->second();
      } catch (const std::exception& e) {
        // Found while drawing: the picture goes blank rather than the frame down.
        Log::Error(kind_ + " " + name + " could not be painted: " + e.what());
        value = T{};
      }
    }
    return made_.emplace(name, std::move(value)).first->second;
  }

 private:
  std::string kind_;
  std::map<std::string, Painter> painters_;
  std::map<std::string, T> made_;
  T none_{};
};
