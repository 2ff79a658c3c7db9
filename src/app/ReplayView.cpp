#include "app/ReplayView.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/ReplayPlayer.h"
#include "engine/platform/sdl/SdlPlatform.h"

double ReplayView::Run(const std::function<bool()>& stopRequested) {
  using Clock = std::chrono::steady_clock;
  const auto idle = std::chrono::milliseconds(16);
  double played = 0;
  bool done = false;
  auto due = Clock::now();
  auto titled = Clock::now() - std::chrono::seconds(1);
  while (!(stopRequested && stopRequested())) {
    if (!window_.PollEvents() || window_.BackKeyDown()) break;
    bool quit = false;
    for (char key : window_.KeysDown()) {
      if (key == ' ' || key == 'p') paused_ = !paused_;
      if (key == '1' || key == '2' || key == '4') speed_ = key - '0';
      if (key == 'q') quit = true;
    }
    if (quit) break;
    if (done || paused_) {
      ShowTitle(done ? "finished (close the window)" : "paused (space plays on)");
      std::this_thread::sleep_for(idle);
      due = Clock::now();
      continue;
    }
    const double step = player_.NextStepSeconds();
    due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step / speed_));
    const auto now = Clock::now();
    if (due > now) {
      std::this_thread::sleep_until(due);
    } else if (now - due > std::chrono::milliseconds(250)) {
      // Drawing cannot keep up at this speed: go on from now rather than race.
      due = now;
    }
    played += step;
    done = !player_.Step();
    if (Clock::now() - titled > std::chrono::milliseconds(250)) {
      titled = Clock::now();
      ShowTitle(speed_ == 1 ? "playing" : "playing at " + std::to_string(speed_) + "x");
    }
  }
  return played;
}

void ReplayView::ShowTitle(const std::string& state) {
  char text[160];
  std::snprintf(text, sizeof text, "Zandoro replay: %s, frame %lld of %lld  [space pause, 1 2 4 speed, q stop]",
                state.c_str(), static_cast<long long>(player_.framesPlayed()),
                static_cast<long long>(player_.frameCount()));
  window_.SetTitle(text);
}
