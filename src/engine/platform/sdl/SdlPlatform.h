#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/DateTime.h"
#include "engine/platform/Platform.h"

struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

// The desktop platform on SDL2: a portrait window ready for an OpenGL ES 3.0
// context (made later by the renderer), mouse and touch as the finger, the
// system clock. Only one may exist at a time: it owns SDL's initialisation.
class SdlPlatform : public Platform {
 public:
  struct Options {
    // Empty: AppFolders::ResolveCacheFolder().
    std::filesystem::path cacheFolder;
    glm::ivec2 windowSize{540, 960};
    // SDL's offscreen driver (Mesa through EGL): a window no one sees, for
    // screenshots on a machine without a display.
    bool offscreen = false;
    // Samples per pixel for the window's edges (0 or 1: none); fewer when
    // the driver refuses.
    int multisamples = 4;
    // A window the user may resize (a replay keeps its recorded shape).
    bool resizable = true;
    // Above 0: every frame counts this many seconds, on the game clock and
    // the real one alike, and frames run as fast as they are made (for
    // offscreen storyboards that must not wait on the wall clock).
    double fixedFrameSeconds = 0.0;
  };

  // Throws std::runtime_error when no display (or no window) can be opened.
  explicit SdlPlatform(const std::filesystem::path& dataFolder);
  SdlPlatform(const std::filesystem::path& dataFolder, const Options& options);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  bool PollEvents() override;
  // Real time between the last two PollEvents, at most 0.25 s so that a
  // stall (a dragged window, a breakpoint) does not become one huge step.
  // Whole microseconds, as the frame's clock reading is, so a recorded
  // frame keeps its exact times in a few bytes.
  double FrameDeltaSeconds() override { return frameDelta_; }
  double FrameRealtimeSeconds() override;
  bool FixedFrameStep() const override { return fixedFrameSeconds_ > 0.0; }
  bool IsHeadless() const override { return false; }

  // The drawable size in pixels.
  glm::ivec2 ScreenSize() const override;

  void SetTextInputActive(bool active) override;

  // The system clock as the last PollEvents read it, to the millisecond: a
  // frame sees one time throughout.
  DateTime LocalNow() const override { return frameClock_; }
  double RealtimeSeconds() const override;

  void Vibrate(int milliseconds) override;
  bool OpenAddress(const std::string& address) override;
  bool ShareFile(const std::filesystem::path& file, const std::string& text) override;

  // Makes the OpenGL ES 3.0 context on the window current (once; later calls
  // return whether it exists). Vsync on a real window, off offscreen. False
  // with a logged error when the driver offers no such context.
  bool CreateGlContext();
  bool HasGlContext() const { return glContext_ != nullptr; }
  // What the context got: samples per pixel (0 without multisampling), and
  // whether swaps wait for the display.
  int Multisamples() const { return multisamples_; }
  bool SyncsToDisplay() const override { return vsync_; }
  // Swaps the window's GL buffers.
  void Present() override;

  SDL_Window* Window() const { return window_; }
  void SetTitle(const std::string& title);
  // Keys that went down this frame, as lower-case letters, digits and ' '
  // (space): for a viewer's own controls, not the game's input.
  const std::vector<char>& KeysDown() const { return keysDown_; }
  // False when the audio subsystem could not start; the game then runs silent.
  bool AudioAvailable() const { return audioAvailable_; }

  // 32 hex digits, made once and kept in "device_id" in the data folder.
  static std::string LoadOrCreateDeviceIdentifier(const std::filesystem::path& dataFolder);

 private:
  void HandleEvent(const SDL_Event& event);
  // The first game controller plugged in, for rumble; another takes over when it goes.
  void OpenController(int deviceIndex);
  void CloseController(int instanceId);
  // Window points (y down), or fractions of the window for fingers, to
  // drawable pixels with y up.
  glm::vec2 FromWindowPoint(int x, int y) const;
  glm::vec2 FromFraction(float x, float y) const;

  SDL_Window* window_ = nullptr;
  void* glContext_ = nullptr;  // SDL_GLContext
  bool offscreen_ = false;
  bool multisampleAsked_ = false;
  int multisamples_ = 0;
  bool vsync_ = false;
  bool audioAvailable_ = false;
  _SDL_GameController* controller_ = nullptr;

  uint64_t counterFrequency_ = 1;
  uint64_t startCounter_ = 0;
  int64_t lastPollMicros_ = 0;
  double frameDelta_ = 0.0;
  double frameRealtime_ = 0.0;
  DateTime frameClock_;
  std::vector<char> keysDown_;
  double fixedFrameSeconds_ = 0.0;
  double fixedClock_ = 0.0;  // seconds of fixed frames polled so far

  bool textInputActive_ = false;
  bool quit_ = false;
  // The finger that acts as the pointer, while one is down.
  bool fingerActive_ = false;
  int64_t fingerId_ = 0;
};
