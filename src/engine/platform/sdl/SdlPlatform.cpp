#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/PictureFolder.h"
#include "engine/platform/sdl/KeepLoadedLibraries.h"

namespace {

constexpr int64_t MaxFrameDeltaMicros = 250'000;
constexpr size_t DeviceIdentifierLength = 32;

bool IsDeviceIdentifier(const std::string& text) {
  return text.size() == DeviceIdentifierLength &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

std::string NewDeviceIdentifier() {
  std::random_device device;
  std::string text;
  char digits[9];
  for (size_t i = 0; i < DeviceIdentifierLength / 8; ++i) {
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(device()));
    text += digits;
  }
  return text;
}

// Percent-encodes everything but the characters a path may carry as they are.
std::string FileAddress(const std::filesystem::path& absolute) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string address = "file://";
  for (unsigned char c : absolute.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      address += static_cast<char>(c);
    } else {
      address += '%';
      address += Hex[c >> 4];
      address += Hex[c & 15];
    }
  }
  return address;
}

std::string SdlError() {
  const char* error = SDL_GetError();
  return error && *error ? error : "no reason given";
}

Uint32 WindowFlags(bool resizable) {
  return SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (resizable ? SDL_WINDOW_RESIZABLE : 0);
}

// The game window, with `samples` per pixel asked for (0 or 1: none).
SDL_Window* MakeWindow(int width, int height, int samples, bool resizable) {
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
  return SDL_CreateWindow("Zandoro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                          WindowFlags(resizable));
}

// The local wall clock now, to the millisecond.
DateTime SystemLocalNow() {
  using namespace std::chrono;
  int64_t millis = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  int64_t seconds = millis / 1000;
  int64_t rest = millis % 1000;
  if (rest < 0) {
    rest += 1000;
    --seconds;
  }
  DateTime utc = DateTime::FromUnixSeconds(seconds) + TimeSpan(rest * TimeSpan::TicksPerMillisecond);
  return DateTime::UtcToLocal(utc);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Mesa's software rasteriser never frees the sample store of a multisampled
// window (about 1 MB a window, however cleanly it is closed); that is the
// driver's, not ours, so the leak checker is told to let it be.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\n"; }
#endif

SdlPlatform::SdlPlatform(const std::filesystem::path& dataFolder) : SdlPlatform(dataFolder, Options{}) {}

SdlPlatform::SdlPlatform(const std::filesystem::path& dataFolder, const Options& options) {
  dataFolder_ = dataFolder;
  std::error_code error;
  std::filesystem::create_directories(dataFolder_, error);
  if (error || !std::filesystem::is_directory(dataFolder_)) {
    throw std::runtime_error("cannot create the data folder " + dataFolder_.string() + ": " +
                             (error ? error.message() : "a file is in the way"));
  }
  cacheFolder_ = options.cacheFolder.empty() ? AppFolders::ResolveCacheFolder() : options.cacheFolder;
  std::filesystem::create_directories(cacheFolder_, error);
  if (error || !std::filesystem::is_directory(cacheFolder_)) {
    throw std::runtime_error("cannot create the cache folder " + cacheFolder_.string() + ": " +
                             (error ? error.message() : "a file is in the way"));
  }
  if (options.windowSize.x <= 0 || options.windowSize.y <= 0) {
    throw std::invalid_argument("window size must be positive, got " + std::to_string(options.windowSize.x) + "x" +
                                std::to_string(options.windowSize.y));
  }
  deviceIdentifier_ = LoadOrCreateDeviceIdentifier(dataFolder_);

  offscreen_ = options.offscreen;
  fixedFrameSeconds_ = std::isfinite(options.fixedFrameSeconds) ? std::max(options.fixedFrameSeconds, 0.0) : 0.0;
  if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // The renderer draws through EGL; on X11 SDL would make a GLX context the
  // renderer cannot see, and the window would stay blank.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  // The mouse is the finger already; touch events made from it would press twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::string reason = SdlError();
    SDL_Quit();
    throw std::runtime_error("cannot open a display: " + reason + " (run with --headless on a machine without one)");
  }
  // With no display SDL falls back on drivers that show nothing; playing
  // blind would look like a hang, so that only happens when asked for.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  bool asked = options.offscreen || (chosen && *chosen);
  if (!asked && (driver == "offscreen" || driver == "dummy")) {
    SDL_Quit();
    throw std::runtime_error(
        "cannot open a display: no window system found (DISPLAY and "
        "WAYLAND_DISPLAY lead nowhere); run with --headless instead");
  }

  // Controllers only rumble for Vibrate; without the subsystem nothing does.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Info("no game controller support: " + SdlError());

  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    audioAvailable_ = true;
  } else {
    Log::Warning("no audio device, playing silent: " + SdlError());
  }

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // Multisampled edges where the driver has them: without, checkered plazas
  // shimmer and roof lines stair-step. The pixel format is picked with the
  // window, so a refusal shows here and the window is made again without.
  const int samples = std::clamp(options.multisamples, 0, 16);
  if (samples > 1) {
    window_ = MakeWindow(options.windowSize.x, options.windowSize.y, samples, options.resizable);
    if (!window_) Log::Warning(std::to_string(samples) + "x multisampling refused, edges stay hard: " + SdlError());
    multisampleAsked_ = window_ != nullptr;
  }
  if (!window_) window_ = MakeWindow(options.windowSize.x, options.windowSize.y, 0, options.resizable);
  if (!window_) {
    std::string reason = SdlError();
    SDL_Quit();
    throw std::runtime_error("cannot open the game window on the " + driver + " display: " + reason);
  }
  // SDL starts with text input on; it stays off until a text field has the focus.
  SDL_StopTextInput();
  Log::Info("display: " + driver + (audioAvailable_ ? ", audio: " : ", no audio") +
            (audioAvailable_ && SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : ""));

  counterFrequency_ = std::max<uint64_t>(1, SDL_GetPerformanceFrequency());
  startCounter_ = SDL_GetPerformanceCounter();
  frameClock_ = SystemLocalNow();
}

SdlPlatform::~SdlPlatform() {
  if (controller_) SDL_GameControllerClose(controller_);
  if (glContext_) SDL_GL_DeleteContext(glContext_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool SdlPlatform::CreateGlContext() {
  if (glContext_) return true;
  glContext_ = SDL_GL_CreateContext(window_);
  if (!glContext_ && multisampleAsked_) {
    // A driver may give a multisampled window but no context on it: the
    // window is made again, plain, before anything else has used it.
    Log::Warning("no GL context with multisampling, trying without: " + SdlError());
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    SDL_DestroyWindow(window_);
    multisampleAsked_ = false;
    window_ = MakeWindow(width, height, 0, (SDL_GetWindowFlags(window_) & SDL_WINDOW_RESIZABLE) != 0);
    if (!window_) {
      Log::Error("cannot make the game window again: " + SdlError());
      return false;
    }
    glContext_ = SDL_GL_CreateContext(window_);
  }
  if (!glContext_) {
    Log::Error("cannot make an OpenGL ES 3.0 context: " + SdlError());
    return false;
  }
  if (SDL_GL_MakeCurrent(window_, glContext_) != 0) {
    Log::Error("cannot make the OpenGL ES context current: " + SdlError());
    SDL_GL_DeleteContext(glContext_);
    glContext_ = nullptr;
    return false;
  }
  // Offscreen frames are for pictures and benchmarks: never wait for a display.
  if (SDL_GL_SetSwapInterval(offscreen_ ? 0 : 1) != 0 && !offscreen_) {
    Log::Warning("no vsync on this display: " + SdlError());
  }
  vsync_ = !offscreen_ && SDL_GL_GetSwapInterval() != 0;
  int buffers = 0;
  multisamples_ = 0;
  if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers) == 0 && buffers > 0) {
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &multisamples_);
  }
  if (multisampleAsked_ && multisamples_ <= 1) Log::Warning("the window has no multisampling; edges stay hard");
#if defined(__SANITIZE_ADDRESS__)
  // The driver and sound libraries are in now; keep them in so the leak
  // checker does not blame their globals on the game at exit.
  KeepLoadedLibraries();
#endif
  return true;
}

void SdlPlatform::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void SdlPlatform::Present() {
  if (glContext_) SDL_GL_SwapWindow(window_);
}

void SdlPlatform::SetTextInputActive(bool active) {
  if (active == textInputActive_) return;
  textInputActive_ = active;
  if (active) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

bool SdlPlatform::PollEvents() {
  const uint64_t ticks = SDL_GetPerformanceCounter() - startCounter_;
  const int64_t micros = static_cast<int64_t>(ticks / counterFrequency_ * 1'000'000 +
                                              ticks % counterFrequency_ * 1'000'000 / counterFrequency_);
  const int64_t delta = std::clamp<int64_t>(micros - lastPollMicros_, 0, MaxFrameDeltaMicros);
  frameDelta_ = static_cast<double>(delta) / 1e6;
  frameRealtime_ = static_cast<double>(micros) / 1e6;
  lastPollMicros_ = micros;
  if (fixedFrameSeconds_ > 0.0) {
    frameDelta_ = fixedFrameSeconds_;
    fixedClock_ += fixedFrameSeconds_;
  }
  frameClock_ = SystemLocalNow();

  input_.BeginFrame();
  keysDown_.clear();
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  ApplyScriptedPointer();
  return !quit_;
}

void SdlPlatform::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      // A button let go outside a window that lost focus never reports its
      // release; end the press rather than leave it stuck down.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && input_.pointerHeld) {
        LiftPointer();
        fingerActive_ = false;
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        input_.focusLost = true;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: input_.focusLost = true; break;
    case SDL_CONTROLLERDEVICEADDED: OpenController(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: CloseController(event.cdevice.which); break;
    case SDL_KEYDOWN:
      if (!event.key.repeat) {
        const SDL_Keycode key = event.key.keysym.sym;
        if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9) || key == SDLK_SPACE) {
          keysDown_.push_back(static_cast<char>(key));
        }
      }
      if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
        input_.backKeyDown = true;
      }
      if (textInputActive_ && event.key.keysym.sym == SDLK_BACKSPACE) input_.backspaceDown = true;
      if (textInputActive_ && !event.key.repeat &&
          (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)) {
        input_.submitDown = true;
      }
      break;
    case SDL_TEXTINPUT:
      if (textInputActive_) input_.typedText += event.text.text;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && !fingerActive_) {
        PutPointerDown(FromWindowPoint(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && !fingerActive_) {
        input_.pointerPosition = FromWindowPoint(event.button.x, event.button.y);
        LiftPointer();
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID && !fingerActive_) {
        input_.pointerPosition = FromWindowPoint(event.motion.x, event.motion.y);
      }
      break;
    case SDL_FINGERDOWN:
      if (event.tfinger.touchId != SDL_MOUSE_TOUCHID && !fingerActive_ && !input_.pointerHeld) {
        fingerActive_ = true;
        fingerId_ = event.tfinger.fingerId;
        PutPointerDown(FromFraction(event.tfinger.x, event.tfinger.y));
      }
      break;
    case SDL_FINGERMOTION:
      if (fingerActive_ && event.tfinger.fingerId == fingerId_ && event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
        input_.pointerPosition = FromFraction(event.tfinger.x, event.tfinger.y);
      }
      break;
    case SDL_FINGERUP:
      if (fingerActive_ && event.tfinger.fingerId == fingerId_ && event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
        input_.pointerPosition = FromFraction(event.tfinger.x, event.tfinger.y);
        fingerActive_ = false;
        LiftPointer();
      }
      break;
    default: break;
  }
}

glm::vec2 SdlPlatform::FromWindowPoint(int x, int y) const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  glm::vec2 pixels = ScreenSize();
  // Points and pixels differ on a high-density screen.
  glm::vec2 scale(pixels.x / static_cast<float>(std::max(width, 1)),
                  pixels.y / static_cast<float>(std::max(height, 1)));
  // The centre of the point, so that the top row does not land on the edge.
  return {(static_cast<float>(x) + 0.5f) * scale.x, pixels.y - (static_cast<float>(y) + 0.5f) * scale.y};
}

glm::vec2 SdlPlatform::FromFraction(float x, float y) const {
  glm::vec2 pixels = ScreenSize();
  return {x * pixels.x, (1.0f - y) * pixels.y};
}

glm::ivec2 SdlPlatform::ScreenSize() const {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return {width, height};
}

double SdlPlatform::FrameRealtimeSeconds() { return fixedFrameSeconds_ > 0.0 ? fixedClock_ : frameRealtime_; }

double SdlPlatform::RealtimeSeconds() const {
  if (fixedFrameSeconds_ > 0.0) return fixedClock_;
  return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) / static_cast<double>(counterFrequency_);
}

void SdlPlatform::OpenController(int deviceIndex) {
  if (controller_ || !SDL_IsGameController(deviceIndex)) return;
  controller_ = SDL_GameControllerOpen(deviceIndex);
  if (!controller_) {
    Log::Warning("cannot open the game controller: " + SdlError());
    return;
  }
  const char* name = SDL_GameControllerName(controller_);
  Log::Info(std::string("game controller ") + (name ? name : "(unnamed)") + " plugged in; vibration rumbles it");
}

void SdlPlatform::CloseController(int instanceId) {
  if (!controller_) return;
  SDL_Joystick* stick = SDL_GameControllerGetJoystick(controller_);
  if (!stick || SDL_JoystickInstanceID(stick) != instanceId) return;
  SDL_GameControllerClose(controller_);
  controller_ = nullptr;
  // Another one still plugged in takes over.
  for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) OpenController(i);
}

void SdlPlatform::Vibrate(int milliseconds) {
  if (milliseconds <= 0) return;
  // A desktop has no motor of its own; a controller's rumble stands in.
  if (!controller_) return;
  if (SDL_GameControllerRumble(controller_, 0xA000, 0xFFFF, static_cast<Uint32>(milliseconds)) != 0) {
    Log::Debug("the game controller cannot rumble: " + SdlError());
  }
}

bool SdlPlatform::OpenAddress(const std::string& address) {
  if (address.empty()) {
    Log::Warning("open address: the address is empty");
    return false;
  }
  // SDL hands the address to the system's opener directly, never to a shell.
  if (SDL_OpenURL(address.c_str()) != 0) {
    Log::Warning("cannot open " + address + ": " + SdlError());
    return false;
  }
  return true;
}

bool SdlPlatform::ShareFile(const std::filesystem::path& file, const std::string& text) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(file, error);
  if (error || !std::filesystem::is_regular_file(absolute, error)) {
    Log::Warning("share: no file at " + file.string());
    return false;
  }
  // A desktop has no share sheet: a copy of the file goes to the user's
  // pictures, the desktop's opener shows it and its path waits on the
  // clipboard, to paste wherever it is to be sent.
  if (!text.empty()) Log::Debug("share text: " + text);
  const std::filesystem::path copy = PictureFolder::KeepCopy(absolute, PictureFolder::Resolve(dataFolder_), LocalNow());
  const std::filesystem::path shown = copy.empty() ? absolute : copy;
  Log::Info("share: " + shown.string());
  if (SDL_SetClipboardText(shown.c_str()) != 0) Log::Warning("share: cannot use the clipboard: " + SdlError());
  return OpenAddress(FileAddress(shown));
}

std::string SdlPlatform::LoadOrCreateDeviceIdentifier(const std::filesystem::path& dataFolder) {
  std::filesystem::path path = dataFolder / "device_id";
  std::error_code error;
  if (std::filesystem::exists(path, error)) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (IsDeviceIdentifier(text)) return text;
    // Keep the damaged file for a look later; a new identifier takes its place.
    std::filesystem::path aside = dataFolder / "device_id.bad";
    std::filesystem::rename(path, aside, error);
    Log::Error("device_id in " + dataFolder.string() + " is not 32 hex digits; moved to " + aside.filename().string() +
               " and a new identifier made" + (error ? " (moving it failed: " + error.message() + ")" : ""));
  }
  std::string identifier = NewDeviceIdentifier();
  // Written whole or not at all, so that a crash cannot leave half an identifier.
  std::filesystem::path temporary = dataFolder / "device_id.tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << identifier << '\n';
    out.flush();
    if (!out) {
      Log::Error("cannot write " + temporary.string() + "; the device identifier lasts this run only");
      std::filesystem::remove(temporary, error);
      return identifier;
    }
  }
  std::filesystem::rename(temporary, path, error);
  if (error) {
    Log::Error("cannot write " + path.string() + ": " + error.message() +
               "; the device identifier lasts this run only");
    std::filesystem::remove(temporary, error);
  }
  return identifier;
}
