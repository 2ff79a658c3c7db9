#pragma once

#include <filesystem>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/DateTime.h"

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
  virtual bool IsHeadless() const = 0;

  virtual glm::ivec2 ScreenSize() const = 0;

  // Primary pointer (mouse button 1 or the first finger).
  virtual bool PointerDown() const = 0;  // went down this frame
  virtual bool PointerHeld() const = 0;  // is down
  virtual bool PointerUp() const = 0;    // came up this frame
  virtual glm::vec2 PointerPosition() const = 0;
  // The back key (Escape on desktop) went down this frame.
  virtual bool BackKeyDown() const = 0;

  // Text entry, on while a text field has the focus (the phone keyboard shows).
  virtual void SetTextInputActive(bool active) = 0;
  virtual std::string TypedText() const = 0;  // UTF-8 typed this frame
  virtual bool BackspaceDown() const = 0;
  virtual bool SubmitDown() const = 0;  // Enter / the keyboard's done key

  virtual DateTime LocalNow() const = 0;
  // Monotonic seconds since the platform started.
  virtual double RealtimeSeconds() const = 0;

  virtual std::string DeviceIdentifier() const = 0;
  virtual std::string AppVersion() const = 0;
  virtual void Vibrate(int milliseconds) = 0;
  virtual bool OpenAddress(const std::string& address) = 0;
  virtual std::filesystem::path DataFolder() const = 0;
  virtual std::filesystem::path CacheFolder() const = 0;
  virtual bool ShareFile(const std::filesystem::path& file, const std::string& text) = 0;

  static Platform* Current() { return current_; }
  static void SetCurrent(Platform* platform) { current_ = platform; }

 private:
  static inline Platform* current_ = nullptr;
};
