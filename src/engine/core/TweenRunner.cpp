/*
 * Steps the registered tweens in the order they joined. Tweens leaving during the pass become null
 * slots, so indices stay valid while callbacks enable and disable tweens.
 */
#include "engine/core/TweenRunner.h"

#include <algorithm>

#include "engine/core/Tween.h"

void TweenRunner::Add(Tween& tween) {
  // A second entry would step the tween twice per pass.
  if (std::find(tweens_.begin(), tweens_.end(), &tween) == tweens_.end()) tweens_.push_back(&tween);
}

void TweenRunner::Remove(Tween& tween) {
  auto it = std::find(tweens_.begin(), tweens_.end(), &tween);
  if (it == tweens_.end()) return;
  if (stepping_) {
    *it = nullptr;  // swept after the pass
    removed_ = true;
  } else {
    tweens_.erase(it);
  }
}

void TweenRunner::AfterRoutines() {
  stepping_ = true;
  // Counted up front, so tweens joining during the pass wait for the next one.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    if (Tween* t = tweens_[i]) t->Step();
  }
  stepping_ = false;
  if (removed_) {
    std::erase(tweens_, nullptr);
    removed_ = false;
  }
}
