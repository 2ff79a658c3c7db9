#pragma once

#include <functional>
#include <string>

class ReplayPlayer;
class SdlPlatform;

// A replay shown in the window at the pace it was recorded: space (or P)
// pauses, 1, 2 and 4 set the speed, Q or Escape stops; the window's title
// tells the state. The window's own pointer never reaches the game.
class ReplayView {
 public:
  ReplayView(SdlPlatform& window, ReplayPlayer& player) : window_(window), player_(player) {}

  // Plays to the end (then waits for the window to close) or until stopped;
  // returns the game seconds played.
  double Run(const std::function<bool()>& stopRequested);

 private:
  void ShowTitle(const std::string& state);

  SdlPlatform& window_;
  ReplayPlayer& player_;
  int speed_ = 1;
  bool paused_ = false;
};
