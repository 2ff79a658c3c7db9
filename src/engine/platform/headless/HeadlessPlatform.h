#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/DateTime.h"
#include "engine/platform/Platform.h"

// The platform without a window: a fixed frame step, simulated time and
// scripted input, so that a seeded run repeats exactly.
//
// Input calls made between frames are queued and take effect, in order, at
// the next PollEvents, which also works out that frame's edges.
class HeadlessPlatform : public Platform {
 public:
  static constexpr double DefaultFrameStep = 1.0 / 60.0;

  // The folders are created when missing (an empty path is left alone).
  HeadlessPlatform(std::filesystem::path dataFolder, std::filesystem::path cacheFolder);

  bool PollEvents() override;
  double FrameDeltaSeconds() override { return frameStep_; }
  bool IsHeadless() const override { return true; }

  glm::ivec2 ScreenSize() const override { return screenSize_; }

  void SetTextInputActive(bool active) override { textInputActive_ = active; }
  bool TextInputActive() const { return textInputActive_; }

  // The set "now" moved on by the simulated time since it was set.
  DateTime LocalNow() const override;
  // Frame steps taken so far.
  double RealtimeSeconds() const override { return realtime_; }

  void Vibrate(int milliseconds) override;
  bool OpenAddress(const std::string& address) override;
  bool ShareFile(const std::filesystem::path& file, const std::string& text) override;

  // Seconds per frame, used from the next PollEvents on. Must be finite and > 0.
  void SetFrameStep(double seconds);
  double FrameStep() const { return frameStep_; }
  void SetLocalNow(DateTime now);
  // Both sides must be > 0.
  void SetScreenSize(glm::ivec2 size);
  void SetDeviceIdentifier(std::string identifier) { deviceIdentifier_ = std::move(identifier); }

  // Scripted input. The pointer calls (PressPointer, MovePointer,
  // ReleasePointer) are the base's, shared with the window.
  void PressBack();
  // The app loses the focus, as when the window is left or the phone sends it to the background.
  void LoseFocus();
  // Text typed on the keyboard, and its editing keys.
  void TypeText(std::string utf8);
  void PressBackspace();
  void PressSubmit();
  // The next PollEvents (and every one after it) returns false.
  void RequestQuit();

  // What the game asked of the device.
  int VibrateCount() const { return vibrateCount_; }
  int LastVibrateMilliseconds() const { return lastVibrateMilliseconds_; }
  int OpenAddressCount() const { return openAddressCount_; }
  const std::string& LastOpenedAddress() const { return lastOpenedAddress_; }
  int ShareCount() const { return shareCount_; }
  const std::filesystem::path& LastSharedFile() const { return lastSharedFile_; }
  const std::string& LastSharedText() const { return lastSharedText_; }

 private:
  enum class InputKind { Back, Quit, Text, Backspace, Submit, FocusLost };
  struct InputEvent {
    InputKind kind;
    std::string text{};
  };

  double frameStep_ = DefaultFrameStep;
  // Realtime is kept as whole steps since the step last changed, so that it
  // does not drift by adding up rounded steps.
  double realtime_ = 0.0;
  double realtimeAtStepChange_ = 0.0;
  int64_t framesSinceStepChange_ = 0;
  DateTime clockBase_;
  double clockBaseRealtime_ = 0.0;
  glm::ivec2 screenSize_{1080, 1920};

  std::vector<InputEvent> queued_;
  bool textInputActive_ = false;
  bool quit_ = false;

  int vibrateCount_ = 0;
  int lastVibrateMilliseconds_ = 0;
  int openAddressCount_ = 0;
  std::string lastOpenedAddress_;
  int shareCount_ = 0;
  std::filesystem::path lastSharedFile_;
  std::string lastSharedText_;
};
