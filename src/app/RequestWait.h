#pragma once

#include <string>

class Engine;

// Headless runs wait between frames for the web requests under way, so an
// answer lands on the frame after it was asked for however long it took and
// a seeded run repeats. The waiting is capped for the whole run at what the
// window gives the remote configuration; a request still unanswered then is
// given up (its callback hears of a time-out on that same frame), so a
// server that never answers costs the run those seconds once, not per frame.
class RequestWait {
 public:
  explicit RequestWait(double budgetSeconds) : left_(budgetSeconds) {}
  // Call after each frame.
  void AfterFrame(Engine& engine);
  double secondsLeft() const { return left_; }

 private:
  double left_;
};
