#pragma once

#include <filesystem>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/DateTime.h"
#include "engine/platform/Platform.h"

// The platform a replay runs on: each frame's step, clocks, screen and input
// are the recorded ones, handed in with Play before the frame. Nothing
// reaches the device: no vibration, no address opened, nothing shared. A
// viewer platform (the window), when given, shows the frames; its own input
// never reaches the game.
class ReplayPlatform : public Platform {
 public:
  // What the recorded device was, before its first frame.
  struct Device {
    bool headless = true;
    std::string deviceIdentifier;
    double realtime = 0;     // the clock before the first frame
    int64_t clockTicks = 0;  // LocalNow before the first frame
    glm::ivec2 screenSize{1080, 1920};
  };

  ReplayPlatform(std::filesystem::path dataFolder, std::filesystem::path cacheFolder, const Device& device,
                 Platform* viewer = nullptr);

  // The frame the next PollEvents plays.
  void Play(const FrameInput& frame) { next_ = frame; }

  bool PollEvents() override;
  double FrameDeltaSeconds() override { return frame_.deltaSeconds; }
  double FrameRealtimeSeconds() override { return frame_.realtime; }
  double RealtimeSeconds() const override { return frame_.realtime; }
  // As recorded: the game waits on the network differently without a window.
  bool IsHeadless() const override { return headless_; }
  // The replay's player paces the frames.
  bool FixedFrameStep() const override { return true; }

  glm::ivec2 ScreenSize() const override { return frame_.screenSize; }
  glm::ivec2 DrawableSize() const override { return viewer_ ? viewer_->ScreenSize() : frame_.screenSize; }
  void Present() override;

  void SetTextInputActive(bool) override {}
  DateTime LocalNow() const override { return DateTime::FromTicks(frame_.clockTicks); }

  bool ReachesNetwork() const override { return false; }

  void Vibrate(int) override {}
  bool OpenAddress(const std::string&) override { return true; }
  bool ShareFile(const std::filesystem::path&, const std::string&) override { return true; }

 private:
  bool headless_;
  Platform* viewer_;
  FrameInput frame_;
  FrameInput next_;
};
