#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/EngineModule.h"

class Tween;

// Steps every enabled tween once a frame, after the routines.
class TweenRunner : public EngineModule {
 public:
  void Add(Tween& tween);
  void Remove(Tween& tween);
  void AfterRoutines() override;
  size_t count() const { return tweens_.size(); }

 private:
  std::vector<Tween*> tweens_;
  bool stepping_ = false;
  bool removed_ = false;
};
