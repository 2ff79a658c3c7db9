/*
 * Plays recorded frames back: Play leaves a frame waiting and PollEvents makes it current, so
 * clocks, screen size and input change together.
 */
#include "engine/platform/ReplayPlatform.h"

#include <system_error>
#include <utility>

ReplayPlatform::ReplayPlatform(std::filesystem::path dataFolder, std::filesystem::path cacheFolder,
                               const Device& device, Platform* viewer)
    : headless_(device.headless), viewer_(viewer) {
  dataFolder_ = std::move(dataFolder);
  cacheFolder_ = std::move(cacheFolder);
  deviceIdentifier_ = device.deviceIdentifier;
  std::error_code error;
  std::filesystem::create_directories(dataFolder_, error);
  if (!cacheFolder_.empty()) std::filesystem::create_directories(cacheFolder_, error);
  frame_.realtime = device.realtime;
  frame_.clockTicks = device.clockTicks;
  frame_.screenSize = device.screenSize;
  // A poll before the first Play then yields the recorded starting clock and screen.
  next_ = frame_;
}

bool ReplayPlatform::PollEvents() {
  // Copied, not moved: polling again without a Play repeats the same frame.
  frame_ = next_;
  input_ = frame_.input;
  return true;
}

void ReplayPlatform::Present() {
  if (viewer_) viewer_->Present();
}
