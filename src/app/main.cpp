// zandoro: the program. Reads the command line, picks the window or the
// headless backend, and runs the game's frame loop.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Core.h"
#include "engine/core/Random.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/sdl/SdlAudioOutput.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/content/GameContent.h"

namespace {

const char* kUsage =
    "Usage: zandoro [options]\n"
    "\n"
    "Plays Zandoro in a window (the mouse is the finger).\n"
    "\n"
    "Options:\n"
    "  --help            show this text and exit\n"
    "  --headless        run without a window: fixed frame step, no drawing\n"
    "  --data-dir DIR    keep the save and the log in DIR (default: $ZANDORO_DATA_DIR,\n"
    "                    else $XDG_DATA_HOME/zandoro, else ~/.local/share/zandoro)\n"
    "  --seed N          seed the game's randomness so a run repeats exactly\n"
    "  --frames N        run N frames, then exit 0\n"
    "  --scene NAME      start in the scene NAME (a map: FormGamePlay_0, FormGamePlay_1,\n"
    "                    FormGamePlay_2, FormZombieCity, FormTutorial; or an art view:\n"
    "                    Lineup, every weapon, skin and boss; Gallery, every icon)\n"
    "  --assets-dir DIR  read the game's data (catalogues, maps, settings) from DIR\n"
    "                    (default: $ZANDORO_ASSETS_DIR, else the assets folder found\n"
    "                    beside or above the program)\n"
    "  --screenshot FILE draw the scene offscreen (no display needed) and write the\n"
    "                    last frame to FILE as a PNG, then exit (3 frames unless --frames)\n"
    "  --size WxH        the screenshot's size in pixels (default 1080x1920)\n"
    "  --dev             development build: no analytics are posted\n"
    "  --editor          behave like the development editor: rewarded videos are\n"
    "                    granted at once, notifications are skipped\n";

struct Options {
  bool help = false;
  bool headless = false;
  bool dev = false;
  bool editor = false;
  std::string dataDir;
  std::string assetsDir;
  std::string scene;
  std::string screenshot;
  int width = 1080;
  int height = 1920;
  bool sizeGiven = false;
  std::optional<uint64_t> seed;
  int64_t frames = -1;
};

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Returns an error text, empty when the command line is good.
// "1080x1920": both sides between 16 and 8192 pixels.
bool ParseSize(std::string_view text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
  width = w;
  height = h;
  return true;
}

std::string Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&](std::string_view name) -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      (void)name;
      return std::string_view(argv[++i]);
    };
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--dev") {
      o.dev = true;
    } else if (arg == "--editor") {
      o.editor = true;
    } else if (arg == "--data-dir") {
      auto v = value(arg);
      if (!v || v->empty()) return "--data-dir needs a folder";
      o.dataDir = std::string(*v);
    } else if (arg == "--assets-dir") {
      auto v = value(arg);
      if (!v || v->empty()) return "--assets-dir needs a folder";
      o.assetsDir = std::string(*v);
    } else if (arg == "--scene") {
      auto v = value(arg);
      if (!v || v->empty()) return "--scene needs a scene name";
      o.scene = std::string(*v);
    } else if (arg == "--screenshot") {
      auto v = value(arg);
      if (!v || v->empty()) return "--screenshot needs a file name";
      o.screenshot = std::string(*v);
    } else if (arg == "--size") {
      auto v = value(arg);
      if (!v || !ParseSize(*v, o.width, o.height)) return "--size needs WIDTHxHEIGHT, e.g. 1080x1920";
      o.sizeGiven = true;
    } else if (arg == "--seed") {
      auto v = value(arg);
      uint64_t seed = 0;
      if (!v || !ParseNumber(*v, seed)) return "--seed needs a whole number";
      o.seed = seed;
    } else if (arg == "--frames") {
      auto v = value(arg);
      int64_t frames = 0;
      if (!v || !ParseNumber(*v, frames) || frames < 0) return "--frames needs a whole number of 0 or more";
      o.frames = frames;
    } else {
      return "unknown option: " + std::string(arg);
    }
  }
  if (!o.screenshot.empty() && o.headless) return "--screenshot draws, so it cannot go with --headless";
  if (o.sizeGiven && o.screenshot.empty()) return "--size goes with --screenshot";
  return {};
}

int RunGame(const Options& o, const char* argv0) {
  std::filesystem::path assets =
      AppFolders::ResolveAssetsFolder(o.assetsDir, AppFolders::ProgramFile(argv0));
  std::filesystem::path data = AppFolders::ResolveDataFolder(o.dataDir);
  if (!Log::SetFile(data / "zandoro.log")) {
    std::fprintf(stderr, "zandoro: cannot write the log in %s\n", data.c_str());
  }
  Application::SetDevelopmentBuild(o.dev);
  Application::SetEditor(o.editor);
  if (o.seed) {
    Random::InitState(*o.seed);
  } else {
    Random::InitFromClock();
  }

  const bool shooting = !o.screenshot.empty();
  std::unique_ptr<Platform> platform;
  bool audioDevice = false;
  if (o.headless) {
    platform = std::make_unique<HeadlessPlatform>(data, data / "cache");
  } else {
    std::unique_ptr<SdlPlatform> sdl;
    try {
      SdlPlatform::Options options;
      if (shooting) {
        // A window no one sees, so pictures can be taken without a display.
        options.offscreen = true;
        options.windowSize = {o.width, o.height};
      }
      sdl = std::make_unique<SdlPlatform>(data, options);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "zandoro: cannot open the window: %s\n(try --headless)\n", e.what());
      return 1;
    }
    if (!sdl->CreateGlContext()) {
      std::fprintf(stderr, "zandoro: cannot draw: no OpenGL ES 3.0 context on this machine (try --headless)\n");
      return 1;
    }
    audioDevice = sdl->AudioAvailable();
    platform = std::move(sdl);
  }

  PrefsStore prefs(data / "prefs.json");
  PrefsStore::SetCurrent(&prefs);
  Engine engine(*platform);
  Renderer* renderer = nullptr;
  if (!o.headless) {
    renderer = &static_cast<Renderer&>(engine.AddModule(std::make_unique<Renderer>()));
    // Pictures are silent; a window plays sound when the machine has a device.
    if (!shooting && audioDevice) AudioSystem::Current().SetOutput(std::make_unique<SdlAudioOutput>());
  }
  GameContent::RegisterAll(assets);
  std::string start = o.scene.empty() ? std::string(GameContent::StartScene()) : o.scene;
  if (!o.scene.empty() && !SceneManager::HasScene(start)) {
    std::fprintf(stderr, "zandoro: there is no scene named %s\n", start.c_str());
    return 2;
  }
  if (start.empty() || !SceneManager::HasScene(start)) {
    // Nothing of the game is registered yet: an empty scene keeps the loop honest.
    start = "Empty";
    SceneManager::RegisterScene(start, [](Scene&) {});
  }
  engine.sceneManager().LoadNow(start);
  Log::Info("Zandoro " + platform->AppVersion() + (o.headless ? " headless" : "") + ", data in " +
            data.string());
  int result = 0;
  if (shooting) {
    engine.Run(o.frames < 0 ? 3 : std::max<int64_t>(o.frames, 1));
    Texture picture = renderer->ReadScreen();
    if (Renderer::WritePng(o.screenshot, picture)) {
      std::printf("zandoro: wrote %s (%dx%d)\n", o.screenshot.c_str(), picture.width(), picture.height());
    } else {
      std::fprintf(stderr, "zandoro: cannot write the picture %s\n", o.screenshot.c_str());
      result = 1;
    }
  } else {
    engine.Run(o.frames);
  }
  engine.Shutdown();
  prefs.Save();
  PrefsStore::SetCurrent(nullptr);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error = Parse(argc, argv, options);
  if (!error.empty()) {
    std::fprintf(stderr, "zandoro: %s\n\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  try {
    return RunGame(options, argv[0]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zandoro: cannot start: %s\n", e.what());
    return 1;
  }
}
