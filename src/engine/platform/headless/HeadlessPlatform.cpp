/*
 * Runs the game on simulated time and queued input. Scripted key, text, focus and quit calls only
 * append to a queue; PollEvents moves the clock one step, starts a new input frame, applies the
 * queue in order and then the scripted pointer. Realtime and the local clock count from stored
 * bases, which SetFrameStep and SetLocalNow move to the present moment, so a change never rewrites
 * time already passed. Requests to the device are only noted down.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include <cmath>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace {

// An empty path passes as "no folder wanted". A path that is no directory afterwards throws, even
// when the creation itself reported no error.
void CreateFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder)) {
    throw std::runtime_error("headless platform: cannot create the folder " + folder.string() + ": " +
                             (error ? error.message() : "a file is in the way"));
  }
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(std::filesystem::path dataFolder, std::filesystem::path cacheFolder)
    : clockBase_(2026, 6, 1, 10, 0, 0) {
  dataFolder_ = std::move(dataFolder);
  cacheFolder_ = std::move(cacheFolder);
  deviceIdentifier_ = "headless-device";
  // Outside the try below: without a data folder the constructor throws.
  CreateFolder(dataFolder_);
  // Only shared pictures and kept navigation meshes live there: a run on a
  // read-only folder plays on without.
  try {
    CreateFolder(cacheFolder_);
  } catch (const std::exception& e) {
    Log::Warning(std::string(e.what()) + "; playing on without a cache folder");
    // Leaves the same state as when no cache folder was given.
    cacheFolder_.clear();
  }
}

bool HeadlessPlatform::PollEvents() {
  ++framesSinceStepChange_;
  realtime_ = realtimeAtStepChange_ + static_cast<double>(framesSinceStepChange_) * frameStep_;
  input_.BeginFrame();
  // Two back presses between polls merge into one flag, while texts join: "a" then "b" arrive as
  // "ab".
  for (const InputEvent& event : queued_) {
    switch (event.kind) {
      case InputKind::Back: input_.backKeyDown = true; break;
      // The rest of the queue is still applied in this frame before the poll returns false.
      case InputKind::Quit: quit_ = true; break;
      case InputKind::Text: input_.typedText += event.text; break;
      case InputKind::Backspace: input_.backspaceDown = true; break;
      case InputKind::Submit: input_.submitDown = true; break;
      case InputKind::FocusLost: input_.focusLost = true; break;
    }
  }
  queued_.clear();
  ApplyScriptedPointer();
  return !quit_;
}

DateTime HeadlessPlatform::LocalNow() const {
  // Whole ticks counted here, so the clock does not depend on how a span
  // built from seconds rounds.
  double elapsed = realtime_ - clockBaseRealtime_;
  return clockBase_ + TimeSpan(std::llround(elapsed * TimeSpan::TicksPerSecond));
}

void HeadlessPlatform::SetLocalNow(DateTime now) {
  // Set to noon at realtime 2.0, the clock reads half a second past noon once realtime is 2.5.
  clockBase_ = now;
  clockBaseRealtime_ = realtime_;
}

void HeadlessPlatform::SetFrameStep(double seconds) {
  // NaN compares false with zero, so only the isfinite test catches it.
  if (!std::isfinite(seconds) || seconds <= 0.0) {
    throw std::invalid_argument("headless platform: the frame step must be a positive number of seconds");
  }
  // Must be taken before the step changes. Four polls at 0.5 reach 2.0; after a change to 0.25 the
  // next poll gives 2.0 + 1 * 0.25 = 2.25, where recounting all five at the new step would jump
  // back to 1.25.
  realtimeAtStepChange_ = realtime_;
  framesSinceStepChange_ = 0;
  frameStep_ = seconds;
}

void HeadlessPlatform::SetScreenSize(glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0) {
    throw std::invalid_argument("headless platform: the screen size must be positive, got " + std::to_string(size.x) +
                                "x" + std::to_string(size.y));
  }
  screenSize_ = size;
}

void HeadlessPlatform::PressBack() { queued_.push_back({InputKind::Back}); }

void HeadlessPlatform::LoseFocus() { queued_.push_back({InputKind::FocusLost}); }

void HeadlessPlatform::TypeText(std::string utf8) { queued_.push_back({InputKind::Text, std::move(utf8)}); }

void HeadlessPlatform::PressBackspace() { queued_.push_back({InputKind::Backspace}); }

void HeadlessPlatform::PressSubmit() { queued_.push_back({InputKind::Submit}); }

void HeadlessPlatform::RequestQuit() { queued_.push_back({InputKind::Quit}); }

void HeadlessPlatform::Vibrate(int milliseconds) {
  ++vibrateCount_;
  lastVibrateMilliseconds_ = milliseconds;
  Log::Debug("vibrate " + std::to_string(milliseconds) + " ms");
}

bool HeadlessPlatform::OpenAddress(const std::string& address) {
  ++openAddressCount_;
  lastOpenedAddress_ = address;
  return true;
}

bool HeadlessPlatform::ShareFile(const std::filesystem::path& file, const std::string& text) {
  ++shareCount_;
  lastSharedFile_ = file;
  lastSharedText_ = text;
  return true;
}
