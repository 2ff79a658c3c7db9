#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"

class Image;
class Label;
class RectTransform;
class Renderer;
class ReplayPlayer;
class SdlPlatform;

// A replay shown in the window at the pace it was recorded, with a small
// control strip over the top of the picture: pause, 1x, 2x and 4x, pressed
// with the mouse, or space (or P), 1, 2 and 4 on the keyboard; Q or Escape
// stops. The window's own pointer never reaches the game: the strip takes
// no hits in the game's input, and the game sees only the recorded finger.
class ReplayView {
 public:
  ReplayView(SdlPlatform& window, ReplayPlayer& player) : window_(window), player_(player) {}

  // Plays to the end (then waits for the window to close) or until stopped;
  // returns the game seconds played.
  double Run(const std::function<bool()>& stopRequested);
  // Plays `frames` frames (at most the rest) as fast as they go, strip shown, for a picture.
  void Skip(int64_t frames);
  // Plays up to `frame` as fast as it goes with nothing drawn: a replay holds
  // the whole run since launch, and the viewer wants the match it was kept for.
  // False when the window was closed meanwhile.
  bool FastForward(int64_t frame, Renderer* renderer, const std::function<bool()>& stopRequested);

 private:
  enum Control { kPause, kSpeed1, kSpeed2, kSpeed4, kControls };

  void BuildStrip();
  void ShowState(bool done);
  // The control under the window's pointer, kControls for none.
  int ControlAt(glm::vec2 windowPixels) const;

  SdlPlatform& window_;
  ReplayPlayer& player_;
  int speed_ = 1;
  bool paused_ = false;
  bool built_ = false;
  Ref<Label> status_;
  std::array<Ref<RectTransform>, kControls> controls_;
  std::array<Ref<Image>, kControls> faces_;
  Ref<Label> pauseCaption_;
};
