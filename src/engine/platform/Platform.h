#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/DateTime.h"
#include "engine/platform/HttpResponse.h"

// This frame's input, filled by the backend in PollEvents.
struct InputState {
  bool pointerDown = false;  // went down this frame
  bool pointerHeld = false;  // is down
  bool pointerUp = false;    // came up this frame
  glm::vec2 pointerPosition{0.0f};
  bool backKeyDown = false;
  std::string typedText;
  bool backspaceDown = false;
  bool submitDown = false;
  bool focusLost = false;

  // Clears what lasts one frame; held and position carry on.
  void BeginFrame() {
    pointerDown = pointerUp = backKeyDown = backspaceDown = submitDown = focusLost = false;
    typedText.clear();
  }
};

// What one frame took from the device, as the game consumed it: the step,
// the real clock, the wall clock, the screen and the input. Played back in
// order, these frames run a seeded game through the same states again.
struct FrameInput {
  double deltaSeconds = 0;
  double realtime = 0;
  int64_t clockTicks = 0;  // LocalNow
  glm::ivec2 screenSize{0};
  InputState input;
};

// What the game needs of the device. One backend runs at a time (SDL window
// or headless); Current() is the running one, set by the engine.
//
// Pointer positions are in screen pixels with the origin at the bottom-left
// corner, y up, as touch positions are reported to the game.
class Platform {
 public:
  virtual ~Platform() = default;

  // Reads the window system (or the script) into this frame's input state.
  // Returns false once the user asked to quit.
  virtual bool PollEvents() = 0;
  // Real seconds the last frame took (a fixed step when headless).
  virtual double FrameDeltaSeconds() = 0;
  // The real clock as this frame reads it; RealtimeSeconds() by default,
  // a reading taken with the frame's events where the clock runs on.
  virtual double FrameRealtimeSeconds() { return RealtimeSeconds(); }
  virtual bool IsHeadless() const = 0;
  // Frames follow a fixed step rather than the clock, so the frame loop
  // runs them without waiting (always so without a window).
  virtual bool FixedFrameStep() const { return IsHeadless(); }

  virtual glm::ivec2 ScreenSize() const = 0;
  // The pixels the picture is drawn into: the screen's, unless a replay
  // shows a recorded screen in a window of another size.
  virtual glm::ivec2 DrawableSize() const { return ScreenSize(); }
  // Shows the frame just drawn (swaps the GL buffers); nothing without a window.
  virtual void Present() {}
  // Present waits for the display's refresh, so the frame loop need not sleep.
  virtual bool SyncsToDisplay() const { return false; }

  // Primary pointer (mouse button 1 or the first finger).
  bool PointerDown() const { return input_.pointerDown; }
  bool PointerHeld() const { return input_.pointerHeld; }
  bool PointerUp() const { return input_.pointerUp; }
  glm::vec2 PointerPosition() const { return input_.pointerPosition; }
  // The back key (Escape on desktop) went down this frame.
  bool BackKeyDown() const { return input_.backKeyDown; }
  // The app lost the user this frame: its window lost the focus or was
  // minimised, or the phone sent it to the background.
  bool FocusLost() const { return input_.focusLost; }

  // A scripted finger, for tests and the autopilot, on any backend. Calls
  // made between frames are queued and take effect in order at the next
  // PollEvents, after the device's own events. Pixels, origin bottom-left.
  void PressPointer(glm::vec2 position);
  void MovePointer(glm::vec2 position);
  void ReleasePointer();
  // Scripted presses applied so far (a press while already down counts none).
  int ScriptedPressCount() const { return scriptedPresses_; }

  // Text entry, on while a text field has the focus (the phone keyboard shows).
  virtual void SetTextInputActive(bool active) = 0;
  const std::string& TypedText() const { return input_.typedText; }  // UTF-8 typed this frame
  bool BackspaceDown() const { return input_.backspaceDown; }
  bool SubmitDown() const { return input_.submitDown; }  // Enter / the keyboard's done key

  virtual DateTime LocalNow() const = 0;
  // Monotonic seconds since the platform started.
  virtual double RealtimeSeconds() const = 0;

  const std::string& DeviceIdentifier() const { return deviceIdentifier_; }
  std::string AppVersion() const { return ZANDORO_VERSION; }
  // The phone's vibrator; on a desktop a game controller's rumble, if one is plugged in.
  virtual void Vibrate(int milliseconds) = 0;
  virtual bool OpenAddress(const std::string& address) = 0;
  const std::filesystem::path& DataFolder() const { return dataFolder_; }
  // Empty when none could be made (the run plays on without).
  const std::filesystem::path& CacheFolder() const { return cacheFolder_; }
  // Hands a file to the device's share. A desktop has no share sheet: the
  // SDL backend keeps a copy in the user's pictures folder, opens it and puts
  // its path on the clipboard; the headless one only counts the call.
  virtual bool ShareFile(const std::filesystem::path& file, const std::string& text) = 0;

  // This frame's input as a whole.
  const InputState& input() const { return input_; }
  // A watcher (the replay recorder) sees every frame as the game takes it;
  // it only looks. The engine calls FrameTaken once a frame, after
  // PollEvents, with the step and the clock reading it used.
  using FrameWatcher = std::function<void(const FrameInput&)>;
  void WatchFrames(FrameWatcher watcher) { frameWatcher_ = std::move(watcher); }
  void FrameTaken(double deltaSeconds, double realtime);
  // Web answers as HttpClient hands them to their callbacks, by request
  // number (the n-th request made), for the same watcher.
  using AnswerWatcher = std::function<void(uint64_t request, const HttpResponse&)>;
  void WatchAnswers(AnswerWatcher watcher) { answerWatcher_ = std::move(watcher); }
  void AnswerDelivered(uint64_t request, const HttpResponse& response) {
    if (answerWatcher_) answerWatcher_(request, response);
  }
  // False where no request may go out (a replay brings the recorded answers).
  virtual bool ReachesNetwork() const { return true; }

  static Platform* Current() { return current_; }
  static void SetCurrent(Platform* platform) { current_ = platform; }

 protected:
  // Applies the queued scripted pointer calls to input_; each backend calls
  // it in PollEvents once its own events are read.
  void ApplyScriptedPointer();
  // The pointer goes down at `position` (only moves it while already down);
  // true when this was a new press. Shared by the device and the script.
  bool PutPointerDown(glm::vec2 position);
  // The pointer comes up, if it was down.
  void LiftPointer();

  InputState input_;
  // Facts of the device, set by the backend as it starts.
  std::filesystem::path dataFolder_;
  std::filesystem::path cacheFolder_;
  std::string deviceIdentifier_;

 private:
  enum class PointerCall { Press, Move, Release };
  struct ScriptedPointer {
    PointerCall call;
    glm::vec2 position{0.0f};
  };
  std::vector<ScriptedPointer> scriptedPointer_;
  FrameWatcher frameWatcher_;
  AnswerWatcher answerWatcher_;
  int scriptedPresses_ = 0;

  static inline Platform* current_ = nullptr;
};
