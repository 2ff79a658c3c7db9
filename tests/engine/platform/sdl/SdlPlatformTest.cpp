/*
 * Drives SdlPlatform with hand-built SDL events: a test pushes them onto SDL's own queue, calls
 * PollEvents, and reads the pointer, key and time state of that frame. The fixture gives a test
 * its own temporary folder and environment settings, and Open() builds the platform over them.
 * State belongs to the latest poll, so an expectation is tied to the PollEvents call just above
 * it. The identifier test needs no window, and the last test builds its platform by hand because
 * the constructor has to throw.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/platform/ScopedEnv.h"
#include "engine/platform/sdl/KeepLoadedLibraries.h"

namespace fs = std::filesystem;

namespace {

// Runs on SDL's offscreen driver, so it needs no display and opens no window
// anyone sees.
class SdlPlatformTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
#if defined(__SANITIZE_ADDRESS__)
    // Open the offscreen display once to load what SDL and Mesa load, and keep it.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // SDL_Init returns 0 on success. A failure is passed over here, because Open() reports it in
    // the test that needs the window.
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
      // SDL reads these attributes while it creates the window, so they have to be set before
      // SDL_CreateWindow.
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
      if (SDL_Window* window = SDL_CreateWindow("", 0, 0, 8, 8, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
        // Has to run while the window is open, since SDL may unload the GL libraries once the
        // window and the video system are gone.
        KeepLoadedLibraries();
        SDL_DestroyWindow(window);
      }
      SDL_Quit();
    }
#endif
  }

  void SetUp() override {
    // The process id and the test name keep parallel runs apart, e.g.
    // zandoro-sdl-123-BackKeysAndQuit, so one run cannot delete the folder of another.
    root_ = fs::temp_directory_path() / ("zandoro-sdl-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so a run that died may have left a folder of this name.
    // Removing a path that does not exist is no error.
    fs::remove_all(root_);
    // A driver named in the caller's environment would otherwise take part in SDL's choice of
    // video driver.
    env_.Unset("SDL_VIDEODRIVER");
    env_.Set("SDL_AUDIODRIVER", "dummy");
  }
  void TearDown() override {
    // The platform closes before its folders are removed, so nothing it does on the way out comes
    // after the removal.
    platform_.reset();
    fs::remove_all(root_);
  }

  // Builds the platform into platform_; the reference holds until TearDown or another Open(). If
  // the constructor throws there is nothing to refer to, so the error is recorded with a hint and
  // thrown on to end the test.
  SdlPlatform& Open() {
    SdlPlatform::Options options;
    options.cacheFolder = root_ / "cache";
    options.offscreen = true;
    try {
      platform_ = std::make_unique<SdlPlatform>(root_ / "data", options);
    } catch (const std::runtime_error& error) {
      ADD_FAILURE() << "offscreen SDL (Mesa EGL) did not open: " << error.what();
      throw;
    }
    return *platform_;
  }

  // Takes a copy because SDL_PushEvent wants a pointer to a non-const event; SDL copies it into
  // its queue. The result is 1 when queued, 0 when filtered out and negative on an error.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  // x and y are window pixels counted from the top left. `which` names the mouse;
  // SDL_TOUCH_MOUSEID there marks an event SDL made from a touch.
  static SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
  }
  // Unlike mouse events, x and y are fractions of the window from 0 to 1. Calls that leave out
  // `finger` all speak of the same touch.
  static SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
  }
  static SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
  }

  fs::path root_;
  // Declared before platform_, so it is destroyed after it.
  ScopedEnv env_;
  std::unique_ptr<SdlPlatform> platform_;
};

// A file that cannot be opened reads as an empty string, so a comparison with expected text fails
// instead of throwing.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST_F(SdlPlatformTest, OpensAPortraitWindowAndItsFolders) {
  SdlPlatform& platform = Open();
  EXPECT_NE(platform.Window(), nullptr);
  EXPECT_FALSE(platform.IsHeadless());
  EXPECT_EQ(platform.ScreenSize(), glm::ivec2(540, 960));
  // SetUp leaves root_ missing, so both folders must come from the constructor.
  EXPECT_TRUE(fs::is_directory(root_ / "data"));
  EXPECT_TRUE(fs::is_directory(root_ / "cache"));
  EXPECT_EQ(platform.CacheFolder(), root_ / "cache");
}

TEST_F(SdlPlatformTest, MouseAndFingerBecomeOnePointerWithYUp) {
  SdlPlatform& platform = Open();
  // Top-left point of the window: its centre, measured from the bottom.
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0));
  ASSERT_TRUE(platform.PollEvents());
  EXPECT_TRUE(platform.PointerDown());
  EXPECT_TRUE(platform.PointerHeld());
  // Half a pixel is added to reach the centre, then y is flipped: x = 0 + 0.5, y = 960 - 0.5 =
  // 959.5.
  EXPECT_EQ(platform.PointerPosition(), glm::vec2(0.5f, 959.5f));

  Push(MouseButton(SDL_MOUSEBUTTONUP, 539, 959));
  ASSERT_TRUE(platform.PollEvents());
  EXPECT_FALSE(platform.PointerDown());
  EXPECT_TRUE(platform.PointerUp());
  EXPECT_FALSE(platform.PointerHeld());
  EXPECT_EQ(platform.PointerPosition(), glm::vec2(539.5f, 0.5f));

  // A touch: SDL also makes mouse events from it, which must not count twice.
  Push(Finger(SDL_FINGERDOWN, 0.25f, 0.75f));
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
  ASSERT_TRUE(platform.PollEvents());
  EXPECT_TRUE(platform.PointerDown());
  // Fractions scale to the window without the half pixel: 0.25 * 540 = 135 and (1 - 0.75) * 960 =
  // 240. Had the mouse copy counted, the pointer would be at (10.5, 949.5).
  EXPECT_EQ(platform.PointerPosition(), glm::vec2(135.0f, 240.0f));

  // A second finger is not the pointer.
  Push(Finger(SDL_FINGERMOTION, 0.9f, 0.9f, 8));
  Push(Finger(SDL_FINGERUP, 0.9f, 0.9f, 8));
  Push(Finger(SDL_FINGERMOTION, 0.5f, 0.5f));
  ASSERT_TRUE(platform.PollEvents());
  EXPECT_TRUE(platform.PointerHeld());
  EXPECT_FALSE(platform.PointerUp());
  EXPECT_EQ(platform.PointerPosition(), glm::vec2(270.0f, 480.0f));

  // The mouse copy of a release must not let go while the finger itself is still down.
  Push(MouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_TOUCH_MOUSEID));
  ASSERT_TRUE(platform.PollEvents());
  EXPECT_TRUE(platform.PointerHeld());
  Push(Finger(SDL_FINGERUP, 0.5f, 0.5f));
  ASSERT_TRUE(platform.PollEvents());
  EXPECT_TRUE(platform.PointerUp());
  EXPECT_FALSE(platform.PointerHeld());

  // Down and up inside one frame: both edges, released after.
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
  Push(MouseButton(SDL_MOUSEBUTTONUP, 100, 100));
  ASSERT_TRUE(platform.PollEvents());
  EXPECT_TRUE(platform.PointerDown());
  EXPECT_TRUE(platform.PointerUp());
  EXPECT_FALSE(platform.PointerHeld());
}

// The autopilot steers the window through the same queue the headless
// platform has; its calls land after the window's own events of the frame.
TEST_F(SdlPlatformTest, ScriptedPointerLandsAfterTheWindowsOwnEvents) {
  SdlPlatform& platform = Open();
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 10;
  motion.motion.y = 10;
  Push(motion);
  platform.PressPointer({200, 300});
  ASSERT_TRUE(platform.PollEvents());
  EXPECT_TRUE(platform.PointerDown());
  EXPECT_TRUE(platform.PointerHeld());
  // Scripted positions are already y-up and come back unchanged. If the motion event were applied
  // last, this would read (10.5, 949.5).
  EXPECT_EQ(platform.PointerPosition(), glm::vec2(200, 300));

  Push(motion);
  platform.MovePointer({250, 350});
  ASSERT_TRUE(platform.PollEvents());
  EXPECT_FALSE(platform.PointerDown());
  EXPECT_EQ(platform.PointerPosition(), glm::vec2(250, 350));

  // The pointer is still held from the first frame here. It is let go, pressed and let go again
  // before one poll, and must end up released.
  platform.ReleasePointer();
  platform.PressPointer({1, 1});
  platform.ReleasePointer();
  ASSERT_TRUE(platform.PollEvents());
  EXPECT_TRUE(platform.PointerUp());
  EXPECT_FALSE(platform.PointerHeld());
  // Counts presses only: the one at (200, 300) and the one at (1, 1). Moves and releases add
  // nothing.
  EXPECT_EQ(platform.ScriptedPressCount(), 2);
}

TEST_F(SdlPlatformTest, BackKeysAndQuit) {
  SdlPlatform& platform = Open();
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    Push(Key(key));
    ASSERT_TRUE(platform.PollEvents());
    EXPECT_TRUE(platform.BackKeyDown()) << key;
    // A second poll with no new event must clear the key, as the press lasts one frame.
    ASSERT_TRUE(platform.PollEvents());
    EXPECT_FALSE(platform.BackKeyDown()) << key;
  }
  // A held key repeating is not another press; other keys are not back.
  Push(Key(SDLK_ESCAPE, 1));
  Push(Key(SDLK_SPACE));
  ASSERT_TRUE(platform.PollEvents());
  EXPECT_FALSE(platform.BackKeyDown());

  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  Push(close);
  EXPECT_FALSE(platform.PollEvents());
  // No new event is queued for this call: once closed, the platform keeps answering false.
  EXPECT_FALSE(platform.PollEvents());
}

TEST_F(SdlPlatformTest, FrameDeltaIsRealTimeClampedAndClockIsTheSystemClock) {
  SdlPlatform& platform = Open();
  platform.PollEvents();
  SDL_Delay(20);
  platform.PollEvents();
  // The delta spans the two polls around the 20 ms delay; the floor leaves a millisecond for timer
  // rounding.
  EXPECT_GE(platform.FrameDeltaSeconds(), 0.019);
  EXPECT_LE(platform.FrameDeltaSeconds(), 0.25);
  SDL_Delay(300);
  platform.PollEvents();
  // The 300 ms wait is over the limit, so the delta is cut to exactly 0.25.
  EXPECT_DOUBLE_EQ(platform.FrameDeltaSeconds(), 0.25);
  // Total time is not cut: 0.02 + 0.3 = 0.32 seconds at least.
  EXPECT_GE(platform.RealtimeSeconds(), 0.32);

  // Against the C library's own idea of local time, to the second.
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0.
  DateTime expected(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  TimeSpan gap = platform.LocalNow() - expected;
  // `now` is read first and has lost its fraction of a second, so the gap is not negative, and is
  // under one second plus the time between the two readings.
  EXPECT_GE(gap.TotalSeconds(), 0.0);
  EXPECT_LT(gap.TotalSeconds(), 2.0);
}

TEST_F(SdlPlatformTest, DeviceIdentifierIsMadeOnceAndKept) {
  fs::create_directories(root_);
  std::string first = SdlPlatform::LoadOrCreateDeviceIdentifier(root_);
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
  EXPECT_EQ(SdlPlatform::LoadOrCreateDeviceIdentifier(root_), first);
  EXPECT_FALSE(fs::exists(root_ / "device_id.tmp"));

  // Nobody has made this folder, so the call must cope with a missing one.
  std::string second = SdlPlatform::LoadOrCreateDeviceIdentifier(root_ / "other");
  EXPECT_NE(second, first);

  // A damaged file is moved aside, not lost, and a new identifier kept.
  std::ofstream(root_ / "device_id") << "half-written";
  std::string third = SdlPlatform::LoadOrCreateDeviceIdentifier(root_);
  EXPECT_EQ(third.size(), 32u);
  EXPECT_EQ(ReadAll(root_ / "device_id.bad"), "half-written");
  // The replacement must have been written to disk too, or this call would make yet another
  // identifier.
  EXPECT_EQ(SdlPlatform::LoadOrCreateDeviceIdentifier(root_), third);
}

TEST_F(SdlPlatformTest, NoDisplayIsAClearError) {
  env_.Set("SDL_VIDEODRIVER", "x11");
  // A display number that is expected to have no server behind it.
  env_.Set("DISPLAY", ":4242");
  SdlPlatform::Options options;
  options.cacheFolder = root_ / "cache";
  try {
    SdlPlatform platform(root_ / "data", options);
    FAIL() << "expected an error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("display"), std::string::npos) << error.what();
  }
}
