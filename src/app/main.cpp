// zandoro: the program. Reads the command line, picks the window or the
// headless backend, and runs the game's frame loop (or the autopilot's matches).

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "app/AutoplayRun.h"
#include "app/MatchReport.h"
#include "app/NotificationCommands.h"
#include "app/ReplayFile.h"
#include "app/ReplayLibrary.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayView.h"
#include "app/RequestWait.h"
#include "app/ScreenOpener.h"
#include "app/Storyboard.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/core/Random.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlAudioOutput.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/content/scenes/GameContent.h"
#include "game/data/GameEnums.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"
#include "game/services/HouseAdSettings.h"
#include "game/services/Settings.h"
#include "game/ui/FormBase.h"
#include "game/ui/FormGamePlay.h"
#include "game/ui/FormMainMenu.h"
#include "game/ui/GUIManager.h"

namespace {

// Printed whole by --help and after a command line error. The defaults named here are typed by
// hand, so they must be kept in step with Options (1080x1920) and with RunGame (1 match, 300
// seconds, 3 or 30 frames before a picture).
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
    "  --scene NAME      go to the scene NAME (a map: FormGamePlay_0, FormGamePlay_1,\n"
    "                    FormGamePlay_2, FormZombieCity, FormTutorial, reached through the\n"
    "                    start-up scene FormMainMenu; or an art view, loaded directly:\n"
    "                    Lineup, every weapon, skin, boss and zombie; Gallery, every\n"
    "                    icon)\n"
    "  --match           start a match as soon as the arena shows, as the play button\n"
    "                    does, without the home screen\n"
    "  --autoplay        the autopilot plays whole matches through the pointer and\n"
    "                    prints one JSON line per match (and one for the tutorial):\n"
    "                    match, mode, day (Dudire Dide only), result, place, kills,\n"
    "                    deaths, gold, x3, credited, exp, rank, best, zone, revives\n"
    "                    (Survival and Dudire Dide), upgrades and ability (Dudire\n"
    "                    Dide), bought (what the shops sold it before the match,\n"
    "                    when anything), seconds (game time) and wall_seconds. It\n"
    "                    plays a whole first launch on a fresh save in a temporary\n"
    "                    folder:\n"
    "                    the tutorial, then each match through\n"
    "                    the end screen's buttons and the home screen's play button;\n"
    "                    with --data-dir it plays that folder's save as it stands\n"
    "                    (--mode becomes its chosen mode)\n"
    "  --skip-tutorial   with --autoplay: mark the tutorial done instead of playing\n"
    "                    it (for balancing runs)\n"
    "  --no-upgrades     with --autoplay in Dudire Dide: buy no upgrades on the day\n"
    "                    screen (for balancing runs)\n"
    "  --matches N       matches the autopilot plays (default 1)\n"
    "  --mode M          the mode it plays: 0 Raroza VI, 1 Survival, 2 Dudire Dide\n"
    "                    (default: the saved mode)\n"
    "  --match-seconds T game seconds before a match is stopped and reported\n"
    "                    \"unfinished\" (default 300)\n"
    "  --assets-dir DIR  read the game's data (catalogues, maps, settings) from DIR\n"
    "                    (default: $ZANDORO_ASSETS_DIR, else the assets folder found\n"
    "                    beside or above the program)\n"
    "  --screenshot FILE draw the scene offscreen (no display needed) and write the\n"
    "                    last frame to FILE as a PNG, then exit. An art view is taken\n"
    "                    after --frames frames (3 unless given); a map once its form\n"
    "                    shows (and, with a match, once play runs), --frames after that\n"
    "                    (30 unless given)\n"
    "  --shots DIR       with --autoplay: draw offscreen like --screenshot and write a\n"
    "                    PNG into DIR each time a form or popup opens and a second\n"
    "                    into each match, numbered in order (003-Popup_EndGame.png)\n"
    "  --size WxH        the size of --screenshot's or --shots' pictures in pixels\n"
    "                    (default 1080x1920)\n"
    "  --open NAME       once the scene's form is up, put one ad or popup on the\n"
    "                    screen: rewarded, interstitial, banner (the ads wait for\n"
    "                    the house network to fill one), pause, settings, rankup,\n"
    "                    dialog, end, defeat, revive, ability, mode, unlock, or\n"
    "                    day (the Dudire Dide day screen waiting with its\n"
    "                    upgrades and ability), weapon (the weapon shop), skin\n"
    "                    (the character skin shop), offer (the skin offer, when\n"
    "                    a skin is left to offer), earning (the offline earning,\n"
    "                    the local clock standing in for the network's), rate\n"
    "                    (the rating prompt) or share (with --match: the share\n"
    "                    popup over the end screen, its picture taken); for a\n"
    "                    look at it or, with --screenshot, its picture\n"
    "  --no-ad-fill      the house ad network fills nothing: no video, no\n"
    "                    interstitial, no banner (as a phone without ads)\n"
    "  --dev             development build: no analytics are posted\n"
    "  --editor          behave like the development editor: rewarded videos are\n"
    "                    granted at once, notifications are skipped\n"
    "  --replay FILE     play a replay (a file, a name in the data folder's replays,\n"
    "                    or last) in the window: space pauses, 1, 2 and 4 set the\n"
    "                    speed, q or Escape stops; with --headless check it at full\n"
    "                    speed: exit 0 when every checkpoint's state matches, 1 with\n"
    "                    the first frame that differs. It plays on a copy of the\n"
    "                    recorded save; yours is never touched\n"
    "  --keep-replay R   keep the replay R (last, or a file) past the pruning of old ones\n"
    "  --replays         list the replays in the data folder and exit\n"
    "  --notifications   list the reminders scheduled in the data folder (fire time,\n"
    "                    delivered, due or waiting, text) and exit\n"
    "  --deliver-due     show each due reminder not yet delivered once through the\n"
    "                    desktop's notification service (the session bus), mark it\n"
    "                    delivered and exit; exit 1 when there is no session bus or\n"
    "                    no notification service. Meant for a user timer\n"
    "\n"
    "Ctrl-C (or closing the window) ends the run: the save is kept, the match under\n"
    "way is reported \"unfinished\" and the exit code is 0.\n"
    "\n"
    "Exit codes:\n"
    "  0  the run ended as asked\n"
    "  1  the game could not run: no window or OpenGL ES 3.0, a broken data file, a\n"
    "     temporary folder or picture that could not be written, a map whose form\n"
    "     never showed, an autopilot match that never started, or a replay that\n"
    "     cannot be played or whose state differs from the recorded one, or (with\n"
    "     --notifications or --deliver-due) a schedule or a reminder that could not\n"
    "     be read or delivered\n"
    "  2  a bad command line: an unknown option, a missing or bad value, options\n"
    "     that do not go together, or a scene that does not exist\n"
    "Errors are written to stderr.\n";

// The command line as Parse leaves it, before any file or scene is looked up. Where the default is
// also a value a user could type, an optional or a separate flag tells "not given" from "given",
// which the checks on combinations depend on.
struct Options {
  bool help = false;
  bool headless = false;
  bool dev = false;
  bool editor = false;
  std::string dataDir;
  std::string assetsDir;
  std::string scene;
  std::string screenshot;
  std::string shots;
  std::string open;
  bool noAdFill = false;
  bool skipTutorial = false;
  bool noUpgrades = false;
  // Usable as they stand; Parse replaces both together or neither.
  int width = 1080;
  int height = 1920;
  // Width and height have real defaults, so only this flag can tell that --size was typed without
  // a picture to apply it to.
  bool sizeGiven = false;
  // An optional because 0 is a seed like the others; without one the generator starts from the
  // clock.
  std::optional<uint64_t> seed;
  // Negative means not given, which the frame loops read as no limit. Parse refuses negative
  // input, so -1 cannot come from the user, while 0 is a real request for no frames.
  int64_t frames = -1;
  bool match = false;
  bool autoplay = false;
  std::optional<int> matches;
  std::optional<int> mode;
  std::optional<double> matchSeconds;
  std::string replay;
  std::string keepReplay;
  bool listReplays = false;
  bool listNotifications = false;
  bool deliverDue = false;
};

// Real seconds --open waits for the house network to fill an ad.
constexpr double kOpenWaitSeconds = 30.0;

// Accepts the text only when the whole of it is one number in range. "12" passes; "12x" stops
// early and fails the end test, an empty text or a leading plus sign fails in from_chars, and a
// value too large for T comes back as an error instead of wrapping round.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// "1080x1920": both sides between 16 and 8192 pixels.
bool ParseSize(std::string_view text, int& width, int& height) {
  // Splits at the first x: "1080x1920" gives "1080" and "1920". In "10x20x30" the second part is
  // "20x30", which ParseNumber refuses because of what follows the 20.
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
  // Written only after both sides have passed, so a refused size leaves the caller's values as
  // they were.
  width = w;
  height = h;
  return true;
}

// Options whose value is a non-empty text kept as given.
struct TextOption {
  // Compared with the whole argument, dashes included.
  std::string_view name;
  // Which string of Options receives the value; a pointer to member lets one branch of Parse serve
  // the whole table.
  std::string Options::*field;
  // The end of the error sentence, as in "--scene needs a scene name".
  const char* needs;
};
// A new option with a plain text value needs a row here and its line in kUsage, but no branch in
// Parse. Empty values are refused, so an empty field can later be read as "not given".
constexpr TextOption kTextOptions[] = {
    {"--data-dir", &Options::dataDir, "a folder"},
    {"--assets-dir", &Options::assetsDir, "a folder"},
    {"--scene", &Options::scene, "a scene name"},
    {"--screenshot", &Options::screenshot, "a file name"},
    {"--shots", &Options::shots, "a folder"},
    {"--open", &Options::open, "the name of an ad or a popup"},
    {"--replay", &Options::replay, "a replay file or last"},
    {"--keep-replay", &Options::keepReplay, "a replay file or last"},
};

// Returns an error text, empty when the command line is good.
std::string Parse(int argc, char** argv, Options& o) {
  // Starts at 1 because argv[0] is the program. This loop checks each value by itself; how options
  // combine is judged after it, so their order on the command line makes no difference.
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Takes the next argument and moves i past it, so the loop's own step lands on the following
    // option. With nothing left it returns no value and leaves i alone. Call it once for each
    // option that has a value.
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    // The table is tried before the branches below, so an option listed there never reaches them.
    const TextOption* text = std::find_if(std::begin(kTextOptions), std::end(kTextOptions),
                                          [&](const TextOption& t) { return t.name == arg; });
    if (text != std::end(kTextOptions)) {
      auto v = value();
      if (!v || v->empty()) return std::string(arg) + " needs " + text->needs;
      o.*(text->field) = std::string(*v);
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--dev") {
      o.dev = true;
    } else if (arg == "--editor") {
      o.editor = true;
    } else if (arg == "--no-ad-fill") {
      o.noAdFill = true;
    } else if (arg == "--replays") {
      o.listReplays = true;
    } else if (arg == "--notifications") {
      o.listNotifications = true;
    } else if (arg == "--deliver-due") {
      o.deliverDue = true;
    } else if (arg == "--skip-tutorial") {
      o.skipTutorial = true;
    } else if (arg == "--no-upgrades") {
      o.noUpgrades = true;
    } else if (arg == "--size") {
      auto v = value();
      if (!v || !ParseSize(*v, o.width, o.height)) return "--size needs WIDTHxHEIGHT, e.g. 1080x1920";
      o.sizeGiven = true;
    } else if (arg == "--seed") {
      auto v = value();
      uint64_t seed = 0;
      if (!v || !ParseNumber(*v, seed)) return "--seed needs a whole number";
      o.seed = seed;
    } else if (arg == "--match") {
      o.match = true;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--matches") {
      auto v = value();
      int matches = 0;
      if (!v || !ParseNumber(*v, matches) || matches < 1) return "--matches needs a whole number of 1 or more";
      o.matches = matches;
    } else if (arg == "--mode") {
      auto v = value();
      int mode = -1;
      if (!v || !ParseNumber(*v, mode) || mode < 0 || mode > 2) {
        return "--mode needs 0 (Raroza VI), 1 (Survival) or 2 (Dudire Dide)";
      }
      o.mode = mode;
    } else if (arg == "--match-seconds") {
      auto v = value();
      double seconds = 0;
      // Written as !(seconds > 0) so that "nan", which from_chars accepts for a double, is refused
      // too: each comparison with it is false. The upper bound also turns away "inf".
      if (!v || !ParseNumber(*v, seconds) || !(seconds > 0) || seconds > 1e7) {
        return "--match-seconds needs a number of seconds above 0";
      }
      o.matchSeconds = seconds;
    } else if (arg == "--frames") {
      auto v = value();
      int64_t frames = 0;
      if (!v || !ParseNumber(*v, frames) || frames < 0) return "--frames needs a whole number of 0 or more";
      o.frames = frames;
    } else {
      return "unknown option: " + std::string(arg);
    }
  }
  // These two commands are settled first and return here, so the later rules never see them.
  if (o.listNotifications || o.deliverDue) {
    // They work on the data folder's schedule alone: nothing of the game runs.
    if (o.listNotifications && o.deliverDue) return "--notifications and --deliver-due go one at a time";
    // Everything but --data-dir and --help has to be named in this test. A new option left out of
    // it would be accepted beside --notifications and then silently ignored.
    const bool others = o.headless || o.dev || o.editor || !o.assetsDir.empty() || !o.scene.empty() ||
                        !o.screenshot.empty() || !o.shots.empty() || !o.open.empty() || o.noAdFill || o.skipTutorial ||
                        o.noUpgrades || o.sizeGiven || o.seed || o.frames >= 0 || o.match || o.autoplay || o.matches ||
                        o.mode || o.matchSeconds || !o.replay.empty() || !o.keepReplay.empty() || o.listReplays;
    if (others) return "--notifications and --deliver-due go only with --data-dir";
    return {};
  }
  const bool replayCommand = !o.replay.empty() || !o.keepReplay.empty() || o.listReplays;
  // The three tests below are added as numbers, 1 for each command given: --replay with --replays
  // makes 2 and is refused, while one command alone makes 1.
  if (replayCommand) {
    // A replay brings its own start: only where to find it, and how to show it, may be given.
    if ((!o.replay.empty()) + (!o.keepReplay.empty()) + o.listReplays > 1) {
      return "--replay, --keep-replay and --replays go one at a time";
    }
    if (o.autoplay || o.match || o.seed || !o.scene.empty() || !o.shots.empty() || !o.open.empty() || o.noAdFill ||
        o.dev || o.editor || o.sizeGiven) {
      return "--replay, --keep-replay and --replays go only with --data-dir, --assets-dir and (--replay) --headless, "
             "or --screenshot and --frames";
    }
    // Passing the check above allows both options for the three replay commands; this narrows them
    // to --replay, the one that can draw.
    if ((!o.screenshot.empty() || o.frames >= 0) && o.replay.empty())
      return "--screenshot and --frames go with --replay";
    // RunReplay reads the frame count only when it takes a picture. Otherwise the replay goes on
    // to its end, to a difference or until it is stopped.
    if (o.frames >= 0 && o.screenshot.empty()) return "with --replay, --frames goes with --screenshot";
    if (o.headless && o.replay.empty()) return "--headless goes with --replay, not --keep-replay or --replays";
  }
  // A headless run adds no Renderer to the engine, so there would be no screen to read back.
  if (!o.screenshot.empty() && o.headless) return "--screenshot draws, so it cannot go with --headless";
  if (!o.shots.empty() && o.headless) return "--shots draws, so it cannot go with --headless";
  if (!o.shots.empty() && !o.autoplay) return "--shots goes with --autoplay";
  if (o.sizeGiven && o.screenshot.empty() && o.shots.empty()) return "--size goes with --screenshot or --shots";
  // The names come from ScreenOpener for both the test and the message, so a popup added there
  // needs no change here.
  if (!o.open.empty() && !ScreenOpener::IsName(o.open)) {
    return "--open needs " + std::string(ScreenOpener::Names()) + ", not " + o.open;
  }
  if (!o.open.empty() && o.autoplay) return "--open cannot go with --autoplay";
  // Replay commands come through here as well. They have already refused --autoplay, so --replay
  // with --matches ends in the error below.
  if (!o.autoplay) {
    if (o.skipTutorial) return "--skip-tutorial goes with --autoplay";
    if (o.noUpgrades) return "--no-upgrades goes with --autoplay";
    if (o.matches) return "--matches goes with --autoplay";
    if (o.mode) return "--mode goes with --autoplay";
    if (o.matchSeconds) return "--match-seconds goes with --autoplay";
  } else {
    if (!o.screenshot.empty()) return "--autoplay cannot go with --screenshot";
    if (o.frames >= 0) return "--autoplay plays whole matches: use --match-seconds, not --frames";
  }
  return {};
}

// A map scene (a form the start-up scene routes to), or nothing for the art views.
std::optional<FormUI> MapForm(const std::string& scene) {
  // The name is matched against the form enum, not against the registered scenes. FormMainMenu is
  // a form too, but it is the start-up scene that does the routing and so is not a destination.
  std::optional<FormUI> form = EnumParse<FormUI>(scene);
  if (!form || *form == FormUI::None || *form == FormUI::FormMainMenu) return std::nullopt;
  return form;
}

// The map's form is up (any map's when none is named), and play runs when a
// match was asked for.
bool FormShown(std::optional<FormUI> form, bool match) {
  // Asked from the first frame on, when the start-up scene may not have made the manager or its
  // form yet; each missing link counts as "not yet".
  GUIManager* gui = GUIManager::instance;
  if (!gui || !gui->formCurrent || !gui->formCurrent->isOpened) return false;
  const FormUI up = gui->formCurrent->idForm;
  // A named form has to match exactly. With none named, the current form's name goes back through
  // MapForm, so the home menu does not count but an arena does.
  if (form ? up != *form : !MapForm(std::string(EnumName(up)))) return false;
  // Only the arenas' form starts a match on its own (the play button's path).
  const bool arena = up == FormUI::FormGamePlay_0 || up == FormUI::FormGamePlay_1 || up == FormUI::FormGamePlay_2;
  // When a match is wanted in another map, such as the tutorial, the form alone is enough. Waiting
  // there for a running game could use up the whole time limit.
  if (!match || !arena) return true;
  GameManager* game = GameManager::instance;
  return game && game->isGameRunning;
}

// Declared ahead of its definition, which stands beside the signal flag further down.
bool Interrupted();

// Runs frames until the form shows, at most `seconds` of game time.
bool RunUntilShown(Engine& engine, std::optional<FormUI> form, bool match, double seconds) {
  // Measured from the call, not from the program's start, so each wait gets its full limit.
  const double from = Time::unscaledTime();
  // Tested before the first step, so a form that is already up costs no frame.
  while (!FormShown(form, match)) {
    // False covers three endings: an interrupt, an engine that wants to stop, and the time limit.
    // A caller that has to tell an interrupt apart asks Interrupted() again. The interrupt is
    // tested first so that no further frame runs after it.
    if (Interrupted() || !engine.Step() || Time::unscaledTime() - from > seconds) return false;
  }
  return true;
}

// A folder of its own for an autopilot run without --data-dir, so the
// player's save is never touched and every run starts from the same save.
// It goes on every way out of the run, thrown errors and Ctrl-C included.
class TemporaryFolder {
 public:
  // A new, empty folder in the system's temporary folder; false when none can be made.
  bool Make() {
    // mkdtemp writes the chosen name over the six X characters, so it needs a string of its own
    // that it may change. The name goes into path_ only on success, which leaves the destructor
    // nothing to remove after a failure.
    std::string pattern = (std::filesystem::temp_directory_path() / "zandoro-autoplay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return false;
    path_ = pattern;
    return true;
  }
  const std::filesystem::path& path() const { return path_; }
  ~TemporaryFolder() {
    // An empty path means that no folder was made, as in a run on the player's own data folder.
    // Nothing is removed then, and the log stays open.
    if (path_.empty()) return;
    // The log is written in there: close it first.
    Log::SetFile({});
    // The form of remove_all that takes an error code is used because a destructor must not throw,
    // least of all while another exception is on its way. A folder that cannot be removed is left
    // behind without a message.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }

 private:
  std::filesystem::path path_;
};

// The running game's preference store, cleared again however the run ends,
// so nothing is left pointing at a store that is gone.
class CurrentPrefs {
 public:
  // Keeps the store's address and does not own it, so the store has to be declared before this
  // object and outlive it.
  explicit CurrentPrefs(PrefsStore& store) { PrefsStore::SetCurrent(&store); }
  ~CurrentPrefs() { PrefsStore::SetCurrent(nullptr); }
  // A copy would clear the current store when it went, while the first object was still in use.
  CurrentPrefs(const CurrentPrefs&) = delete;
  CurrentPrefs& operator=(const CurrentPrefs&) = delete;
};

// Ctrl-C or a polite kill: the frame loops notice it between frames and wind
// down as a closed window does. Handled from the first thing main does (SDL
// then leaves the handler alone); a second one ends the program at once.
volatile std::sig_atomic_t interrupted = 0;

// Does only what a signal handler may do: it sets a sig_atomic_t and restores the default action.
// The restoring covers just the signal that arrived, so after one Ctrl-C a second one kills, while
// a first SIGTERM still comes here.
extern "C" void OnInterrupt(int signal) {
  interrupted = 1;
  std::signal(signal, SIG_DFL);
}

bool Interrupted() { return interrupted != 0; }

void HandleInterrupts() {
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  // A launcher may have blocked them; one that came already arrives now.
  sigset_t signals;
  // The handlers are in place before this unblocking. A signal already waiting is delivered as
  // soon as it is let through, and with the order reversed it would meet the default action and
  // end the program without a wind-down.
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigprocmask(SIG_UNBLOCK, &signals, nullptr);
}

// Engine::Run, stopping when interrupted.
void RunFrames(Engine& engine, int64_t frames) {
  // A negative count runs without limit and 0 runs no frame at all. The interrupt is tested before
  // each step, so a frame that has begun is always finished.
  for (int64_t n = 0; (frames < 0 || n < frames) && !Interrupted(); ++n) {
    if (!engine.Step()) break;
  }
}

// Engine::Run for the headless loop, stopping when interrupted. Like the
// autopilot it waits for web requests between frames: an answer would
// otherwise land on whichever frame the worker finished in (the start-up's
// remote configuration decides when the match starts), and --frames N would
// stop a seeded run at a different point each time.
void RunHeadless(Engine& engine, int64_t frames) {
  RequestWait wait(GUIManager::remoteConfigWaitSeconds);
  for (int64_t n = 0; (frames < 0 || n < frames) && !Interrupted(); ++n) {
    // Leaves before the wait below: once the engine has asked to stop, no later frame could use an
    // answer.
    if (!engine.Step()) break;
    wait.AfterFrame(engine);
  }
}

// --replays and --keep-replay.
int RunReplayLibrary(const Options& o) {
  // Nothing of the game is started here; both commands work on the data folder's files and print
  // what they find.
  ReplayLibrary library(AppFolders::ResolveDataFolder(o.dataDir));
  if (o.listReplays) {
    for (const ReplayLibrary::Entry& e : library.List()) {
      std::string why;
      // A file that cannot be read gets its own line with the reason, and the listing goes on and
      // still returns 0.
      std::optional<Replay> r = ReplayFile::Read(e.file, why);
      if (r) {
        double seconds = 0;
        // Adds up the recorded step of each match frame, leaving out the start-up before it. The
        // end frame is not included: a match from 120 to 123 adds frames 120, 121 and 122.
        for (int64_t f = r->matchStartFrame; f < r->matchEndFrame; ++f) {
          seconds += r->frames[static_cast<size_t>(f)].deltaSeconds;
        }
        std::printf("%s%s  %s  match %d, %s, %.1f s, %zu bytes\n", e.file.filename().c_str(), e.kept ? " (kept)" : "",
                    r->recordedAt.c_str(), r->matchNumber, r->mode.c_str(), seconds,
                    static_cast<size_t>(std::filesystem::file_size(e.file)));
      } else {
        std::printf("%s%s  cannot be played: %s\n", e.file.filename().c_str(), e.kept ? " (kept)" : "", why.c_str());
      }
    }
    return 0;
  }
  std::string why;
  std::optional<std::filesystem::path> file = library.Find(o.keepReplay, why);
  // Keep runs only when Find gave a file. Whichever of the two fails leaves kept empty and its
  // reason in why, so one test covers both.
  std::optional<std::filesystem::path> kept = file ? library.Keep(*file, why) : std::nullopt;
  if (!kept) {
    std::fprintf(stderr, "zandoro: --keep-replay: %s\n", why.c_str());
    return 1;
  }
  std::printf("zandoro: kept %s\n", kept->c_str());
  return 0;
}

// --replay: plays a replay headless (a check) or in the window (to watch).
int RunReplay(const Options& o, const char* argv0) {
  // Goes from finding the file through reading and checking it to a temporary folder, a window if
  // one is wanted, and the player. Then it either takes one picture or plays on, and the exit code
  // follows from the comparison with the recorded checkpoints.
  std::filesystem::path assets = AppFolders::ResolveAssetsFolder(o.assetsDir, AppFolders::ProgramFile(argv0));
  ReplayLibrary library(AppFolders::ResolveDataFolder(o.dataDir));
  std::string why;
  std::optional<std::filesystem::path> file = library.Find(o.replay, why);
  // Each step needs the one before it. The test below stops at a missing replay before it could be
  // dereferenced, and why holds the reason of the step that failed.
  std::optional<Replay> replay = file ? ReplayFile::Read(*file, why) : std::nullopt;
  if (!replay || !ReplayPlayer::CanPlay(*replay, assets, why)) {
    // When the file was not found there is no path to show, so the message falls back on the name
    // as typed.
    std::fprintf(stderr, "zandoro: cannot play the replay %s: %s\n", file ? file->c_str() : o.replay.c_str(),
                 why.c_str());
    return 1;
  }
  // Declared before the viewer and the player, and so destroyed after them: the folder goes only
  // when nothing that uses it is left.
  TemporaryFolder temporary;
  if (!temporary.Make()) {
    std::fprintf(stderr, "zandoro: cannot make a temporary folder for the replay's save\n");
    return 1;
  }
  // Replaying logs into the temporary folder too, so the player's own log does not fill with lines
  // from a replay.
  Log::SetFile(temporary.path() / "zandoro.log");
  std::unique_ptr<SdlPlatform> viewer;
  if (!o.headless) {
    try {
      SdlPlatform::Options options;
      // The recorded screen's shape, at most 960 points high.
      const glm::ivec2 screen = replay->device.screenSize;
      // A 1080x1920 recording gives 960 / 1920 = 0.5 and so a window of 540x960. A 720x900 one
      // would give more than 1, which the cap turns into 1: it is shown at its own size and never
      // enlarged.
      const double scale = std::min(1.0, 960.0 / screen.y);
      // The cast drops the fraction, so a very narrow screen could come out as 0; a window has at
      // least one point each way.
      options.windowSize = {std::max(1, static_cast<int>(screen.x * scale)),
                            std::max(1, static_cast<int>(screen.y * scale))};
      options.resizable = false;
      // A picture of the replay needs no display.
      options.offscreen = !o.screenshot.empty();
      options.cacheFolder = temporary.path() / "view-cache";
      viewer = std::make_unique<SdlPlatform>(temporary.path() / "view", options);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "zandoro: cannot open the window: %s\n(try --headless)\n", e.what());
      return 1;
    }
    if (!viewer->CreateGlContext()) {
      std::fprintf(stderr, "zandoro: cannot draw: no OpenGL ES 3.0 context on this machine (try --headless)\n");
      return 1;
    }
  }
  // Gets a null viewer when headless. The viewer is declared first and so outlives the player that
  // uses it.
  ReplayPlayer player(*replay, assets, temporary.path(), viewer.get());
  Renderer* renderer = nullptr;
  // The callback lends out the engine so that drawing and sound can be added to it. The engine
  // owns the Renderer; the pointer kept here is only borrowed, and it stays null without a viewer.
  const bool started = player.Start(why, [&](Engine& engine) {
    if (!viewer) return;
    renderer = &static_cast<Renderer&>(engine.AddModule(std::make_unique<Renderer>()));
    // Watched with its sound; a picture is silent.
    if (o.screenshot.empty() && viewer->AudioAvailable()) {
      AudioSystem::Current().SetOutput(std::make_unique<SdlAudioOutput>());
    }
  });
  if (!started) {
    std::fprintf(stderr, "zandoro: cannot play the replay %s: %s\n", file->c_str(), why.c_str());
    return 1;
  }
  if (!o.screenshot.empty()) {
    ReplayView view(*viewer, player);
    // Without --frames the picture is taken at the end of the replay, as the whole frame count is
    // skipped.
    view.Skip(o.frames < 0 ? player.frameCount() : o.frames);
    Texture picture = renderer->ReadScreen();
    if (!Renderer::WritePng(o.screenshot, picture)) {
      std::fprintf(stderr, "zandoro: cannot write the picture %s\n", o.screenshot.c_str());
      return 1;
    }
    std::printf("zandoro: wrote %s (%dx%d) at frame %lld of the replay\n", o.screenshot.c_str(), picture.width(),
                picture.height(), static_cast<long long>(player.framesPlayed()));
    // The picture is written even when the state has drifted from the recording; the exit code is
    // what tells.
    return player.firstDifference() ? 1 : 0;
  }
  using Clock = std::chrono::steady_clock;
  const auto wallStart = Clock::now();
  double gameSeconds = 0;
  if (!viewer) {
    // A check ends at the first difference, since the frames after it follow from a state that is
    // already wrong.
    while (!Interrupted() && !player.firstDifference()) {
      // Read before the step, while it still speaks of the frame about to run; afterwards it would
      // be the length of the one after.
      gameSeconds += player.NextStepSeconds();
      if (!player.Step()) break;
    }
  } else {
    ReplayView view(*viewer, player);
    // The start-up before the match is hurried through. If that is cut short, Run is not called
    // and the game time stays 0.
    if (view.FastForward(replay->matchStartFrame, renderer, Interrupted)) gameSeconds = view.Run(Interrupted);
  }
  const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
  const int64_t frames = player.framesPlayed();
  // Tested before the count of frames, because a headless check that found a difference has
  // stopped early as well and would otherwise be reported as merely stopped.
  if (const std::optional<int64_t> differs = player.firstDifference()) {
    std::printf(
        "zandoro: the replay differs from frame %lld on: its state there is not the recorded one "
        "(%d checkpoints matched before it)\n",
        static_cast<long long>(*differs), player.checkpointsPassed());
    return 1;
  }
  if (frames < player.frameCount()) {
    std::printf("zandoro: replay stopped at frame %lld of %lld; %d checkpoints matched\n",
                static_cast<long long>(frames), static_cast<long long>(player.frameCount()),
                player.checkpointsPassed());
    // A check that did not reach the end has proved nothing, so headless returns 1. Closing the
    // window on a replay being watched is an ordinary way to leave.
    return o.headless ? 1 : 0;
  }
  // The speed is game time over wall time: 90 game seconds in 3 s print as 30x. A wall time of 0
  // prints 0 instead of dividing by it.
  std::printf(
      "zandoro: replay %s: %lld frames (%.1f game seconds) in %.2f s (%.0fx real time), all %d "
      "checkpoints match\n",
      file->filename().c_str(), static_cast<long long>(frames), gameSeconds, wall, wall > 0 ? gameSeconds / wall : 0.0,
      player.checkpointsPassed());
  return 0;
}

// Commands that run no game return first. The rest is built in order of need: data folder, log,
// seed, platform, store, engine, modules, content and scene. One of three loops then runs, for the
// autopilot, a picture or plain play, and they share the ending. Errors found while building
// return before a scene is loaded.
int RunGame(const Options& o, const char* argv0) {
  if (o.listNotifications || o.deliverDue) {
    // No log file: what these say goes to stderr (the journal, under a timer).
    const std::filesystem::path data = AppFolders::ResolveDataFolder(o.dataDir);
    return o.listNotifications ? NotificationCommands::List(data, DateTime::Now(), stdout, stderr)
                               : NotificationCommands::DeliverDue(data, DateTime::Now(), stdout, stderr);
  }
  if (o.listReplays || !o.keepReplay.empty()) return RunReplayLibrary(o);
  if (!o.replay.empty()) return RunReplay(o, argv0);
  std::filesystem::path assets = AppFolders::ResolveAssetsFolder(o.assetsDir, AppFolders::ProgramFile(argv0));
  // Declared first so that it is destroyed last, after the store, the engine and the platform that
  // work on files in it. It stays empty, and does nothing, unless the autopilot needs a folder.
  TemporaryFolder temporary;
  std::filesystem::path data;
  if (o.autoplay && o.dataDir.empty()) {
    if (!temporary.Make()) {
      std::fprintf(stderr, "zandoro: cannot make a temporary folder for the autopilot's save in %s\n",
                   std::filesystem::temp_directory_path().c_str());
      return 1;
    }
    data = temporary.path();
  } else {
    data = AppFolders::ResolveDataFolder(o.dataDir);
  }
  // A log that cannot be written is reported, but the game runs without it.
  if (!Log::SetFile(data / "zandoro.log")) {
    std::fprintf(stderr, "zandoro: cannot write the log in %s\n", data.c_str());
  }
  // Both switches and the seed are set before anything of the game is built, so the first code to
  // ask already gets the right answer.
  Application::SetDevelopmentBuild(o.dev);
  Application::SetEditor(o.editor);
  if (o.seed) {
    Random::InitState(*o.seed);
  } else {
    Random::InitFromClock();
  }

  const bool storyboard = !o.shots.empty();
  // Covers both kinds of picture run. It decides the hidden window, the silence and that nothing
  // is recorded; storyboard alone decides the clock and when frames are drawn.
  const bool shooting = !o.screenshot.empty() || storyboard;
  std::unique_ptr<Platform> platform;
  bool audioDevice = false;
  if (o.headless) {
    platform = std::make_unique<HeadlessPlatform>(data, data / "cache");
  } else {
    // Held by its own type for as long as it is being set up, because the context and the audio
    // question belong to SdlPlatform. What is needed later is kept in audioDevice before the
    // pointer becomes a plain Platform.
    std::unique_ptr<SdlPlatform> sdl;
    try {
      SdlPlatform::Options options;
      if (shooting) {
        // A window no one sees, so pictures can be taken without a display.
        options.offscreen = true;
        options.windowSize = {o.width, o.height};
        // A storyboard plays whole matches: on the frame clock, as fast as it goes.
        if (storyboard) options.fixedFrameSeconds = HeadlessPlatform::DefaultFrameStep;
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

  // The store, its registration and the engine are declared in this order so that they go in
  // reverse: the engine first, then the global pointer to the store, then the store.
  PrefsStore prefs(data / "prefs.json");
  CurrentPrefs currentPrefs(prefs);
  // What the run starts from, before the game has changed any of it.
  Replay startReplay = ReplayRecorder::RunStart(assets, data, prefs);
  // RunStart is given only the folders and the store, so the switches that change how the game
  // behaves are added by hand. A new switch of that kind belongs here too, or a replay would not
  // know of it.
  startReplay.developmentBuild = o.dev;
  startReplay.editor = o.editor;
  startReplay.noAdFill = o.noAdFill;
  Engine engine(*platform);
  Renderer* renderer = nullptr;
  if (!o.headless) {
    // The engine owns the module; this pointer is borrowed and stays null when headless, so code
    // that uses it must first have ruled that out.
    renderer = &static_cast<Renderer&>(engine.AddModule(std::make_unique<Renderer>()));
    // Only the storyboard's moments are drawn.
    if (storyboard) renderer->drawEachFrame = false;
    // Pictures are silent; a window plays sound when the machine has a device.
    if (!shooting && audioDevice) AudioSystem::Current().SetOutput(std::make_unique<SdlAudioOutput>());
  }
  Storyboard* shots = nullptr;
  if (storyboard) {
    std::error_code made;
    // A folder that exists already is no error here, so pictures can go into one used before.
    std::filesystem::create_directories(o.shots, made);
    if (made || !std::filesystem::is_directory(o.shots)) {
      std::fprintf(stderr, "zandoro: --shots: cannot make the folder %s\n", o.shots.c_str());
      return 1;
    }
    // The Renderer is certain to exist at this point, because Parse refuses --shots together with
    // --headless.
    shots = &static_cast<Storyboard&>(engine.AddModule(std::make_unique<Storyboard>(*renderer, o.shots)));
  }
  // Has to come before the first HasScene below: until the content is registered, each scene name
  // would look unknown.
  GameContent::RegisterAll(assets);
  if (o.headless || o.autoplay) {
    // Seeded play never waits on the internet or reads its clock: the
    // network time check's two requests fail at once (and are logged), so
    // only the seconds counted while running earn.
    Settings offline = Settings::Current();
    offline.timeWebsite.clear();
    offline.timeService.clear();
    Settings::SetCurrent(offline);
  }
  if (o.noAdFill) {
    HouseAdSettings ads = HouseAdSettings::Current();
    ads.fillNothing = true;
    HouseAdSettings::SetCurrent(ads);
  }
  // A scene name can be judged only now that the content is registered, so a wrong one gets this
  // far. It still returns 2, like the other command line errors.
  if (!o.scene.empty() && !SceneManager::HasScene(o.scene)) {
    std::fprintf(stderr, "zandoro: there is no scene named %s\n", o.scene.c_str());
    return 2;
  }
  const std::optional<FormUI> map = MapForm(o.scene);
  // An art view such as Gallery has no match to play, so the pair is refused instead of waiting
  // for one.
  if ((o.match || o.autoplay) && !o.scene.empty() && !map) {
    std::fprintf(stderr, "zandoro: %s needs a map scene, not %s\n", o.autoplay ? "--autoplay" : "--match",
                 o.scene.c_str());
    return 2;
  }
  // A copy, because a map scene may settle the mode even when --mode was not given.
  std::optional<int> mode = o.mode;
  if (o.autoplay && map) {
    // Dudire Dide has its own scene, and the arenas play the other two modes.
    const bool city = *map == FormUI::FormZombieCity;
    // The mode and the map must agree on Dudire Dide: FormZombieCity with --mode 1 is refused, and
    // so is FormGamePlay_0 with --mode 2. Without --mode the map alone passes. The tutorial is
    // refused in either case, as it is none of the three modes.
    if (*map == FormUI::FormTutorial || (mode && (*mode == MatchRules::kDudireDide) != city)) {
      std::fprintf(stderr,
                   "zandoro: --autoplay plays Raroza VI and Survival in FormGamePlay_0, FormGamePlay_1 "
                   "or FormGamePlay_2, and Dudire Dide in FormZombieCity\n");
      return 2;
    }
    // Naming the city is the same as asking for its mode, so the autopilot and the recording are
    // both told so.
    if (city) mode = MatchRules::kDudireDide;
  }
  // The autopilot presses the play button itself, as a person does.
  FormGamePlay::autoStartMatch = o.match;
  // The persistent parts live in the start-up scene, so a map is reached
  // through it; art views have none of the game and load on their own.
  std::string start = o.scene;
  // True with no scene named or with a map. A named art view makes it false and is loaded
  // directly.
  const bool viaStartUp = SceneManager::HasScene("FormMainMenu") && (o.scene.empty() || map);
  if (viaStartUp) {
    start = "FormMainMenu";
    // With no map this is an empty override, and the start-up scene chooses by its own rules.
    FormMainMenu::routeOverride = map;
    // The mode alone has to lead to the city as well: --autoplay --mode 2 without a scene would
    // otherwise leave the choice to the start-up scene.
    if (o.autoplay && !map && mode == MatchRules::kDudireDide) FormMainMenu::routeOverride = FormUI::FormZombieCity;
  } else if (start.empty()) {
    start = GameContent::StartScene();
  }
  if (start.empty() || !SceneManager::HasScene(start)) {
    // Nothing of the game is registered yet: an empty scene keeps the loop honest.
    start = "Empty";
    SceneManager::RegisterScene(start, [](Scene&) {});
  }
  // Every game run is recorded; pictures and a popup put up by hand are not play.
  ReplayRecorder* recorder = nullptr;
  // (An autopilot run in a temporary folder keeps nothing, so it records nothing.)
  const bool recording = viaStartUp && !shooting && o.open.empty() && !(o.autoplay && o.dataDir.empty());
  if (recording) {
    // Set from the final routing, after the mode and the map have both had their say. The reset
    // makes sure that no route is recorded when none was forced.
    startReplay.routeOverride.reset();
    if (FormMainMenu::routeOverride) startReplay.routeOverride = static_cast<int>(*FormMainMenu::routeOverride);
    startReplay.autoStartMatch = FormGamePlay::autoStartMatch;
    if (o.autoplay) {
      startReplay.forcedMode = mode;
      startReplay.skipTutorial = o.skipTutorial;
    }
  }
  // The route and the automatic start are static fields that have to be set before the scene comes
  // up, so the load stands after all of them.
  engine.sceneManager().LoadNow(start);
  if (recording) {
    // Added once the start-up scene is loaded but before a loop below makes its first step. The
    // starting state is moved into the recorder, so startReplay must not be used after this.
    recorder = &static_cast<ReplayRecorder&>(
        engine.AddModule(std::make_unique<ReplayRecorder>(engine, std::move(startReplay), data)));
  }
  Log::Info("Zandoro " + platform->AppVersion() + (o.headless ? " headless" : "") + ", data in " + data.string());
  int result = 0;
  if (o.autoplay) {
    AutoplayRun::Settings settings;
    // The defaults are filled in here and not in Options, so that Parse can still tell whether the
    // option was typed.
    settings.matches = o.matches.value_or(1);
    settings.mode = mode;
    settings.matchSeconds = o.matchSeconds.value_or(300.0);
    settings.seed = o.seed.value_or(0);
    settings.arena = map;
    // These runs go faster than real time, so a web answer would arrive on a different frame each
    // time if play did not wait for it. A visible window keeps real time and does not wait.
    settings.waitForRequests = o.headless || storyboard;
    settings.skipTutorial = o.skipTutorial;
    settings.noUpgrades = o.noUpgrades;
    // Passed as a function so that the autopilot can ask during its own loop, which does not go
    // through RunFrames.
    settings.stopRequested = Interrupted;
    AutoplayRun run(engine, settings);
    std::string error;
    const bool played = run.Run(
        [](const MatchReport& report) {
          std::printf("%s\n", report.ToJsonLine().c_str());
          // Output to a pipe is held back in blocks. Flushing lets a reader have each match as it
          // ends, and keeps the lines already written if the program is killed later.
          std::fflush(stdout);
        },
        error);
    if (!played) {
      std::fprintf(stderr, "zandoro: %s\n", error.c_str());
      result = 1;
    }
    if (shots) {
      // Goes to stderr so that stdout holds nothing but the JSON lines.
      std::fprintf(stderr, "zandoro: wrote %d pictures in %s\n", shots->written(), o.shots.c_str());
      if (shots->failed()) result = 1;
    }
  } else if (shooting) {
    // A map is pictured once its form is up; the art views are up at once.
    std::string openError;
    // An art view skips the wait, since viaStartUp is false. The last test keeps Ctrl-C from being
    // reported as a form that never showed: the next branch takes it, and the exit code stays 0.
    if (viaStartUp && !RunUntilShown(engine, map, FormGamePlay::autoStartMatch, 60.0) && !Interrupted()) {
      std::fprintf(stderr, "zandoro: %s did not show its form within 60 game seconds\n",
                   map ? std::string(EnumName(*map)).c_str() : "the home arena");
      result = 1;
    } else if (Interrupted()) {
      std::fprintf(stderr, "zandoro: interrupted; no picture written\n");
    } else if (!o.open.empty() && !ScreenOpener::Open(engine, o.open, kOpenWaitSeconds, openError)) {
      std::fprintf(stderr, "zandoro: --open %s: %s\n", o.open.c_str(), openError.c_str());
      result = 1;
    } else {
      // At least one frame is run even for --frames 0, so that there is something drawn to read
      // back. Without the option a map gets 30 frames to settle and an art view 3.
      RunFrames(engine, o.frames < 0 ? (viaStartUp ? 30 : 3) : std::max<int64_t>(o.frames, 1));
      Texture picture = renderer->ReadScreen();
      if (Renderer::WritePng(o.screenshot, picture)) {
        std::printf("zandoro: wrote %s (%dx%d)\n", o.screenshot.c_str(), picture.width(), picture.height());
      } else {
        std::fprintf(stderr, "zandoro: cannot write the picture %s\n", o.screenshot.c_str());
        result = 1;
      }
    }
  } else {
    std::string openError;
    // The popup waits for the form it is to lie over. If the form does not show, the tests stop
    // there and Open is not called.
    if (!o.open.empty() && viaStartUp && RunUntilShown(engine, map, FormGamePlay::autoStartMatch, 60.0) &&
        !ScreenOpener::Open(engine, o.open, kOpenWaitSeconds, openError)) {
      // Only a message here, unlike in a picture run: the game can still be played without the
      // popup, so it goes on and the exit code stays 0.
      std::fprintf(stderr, "zandoro: --open %s: %s\n", o.open.c_str(), openError.c_str());
    }
    if (o.headless) {
      RunHeadless(engine, o.frames);
    } else {
      RunFrames(engine, o.frames);
    }
  }
  // The recorder holds a reference to the engine and is owned by it, so it has to finish while the
  // engine is still whole. The store is saved last, so that changes made during the shutdown are
  // kept too.
  if (recorder) recorder->Finish();
  engine.Shutdown();
  prefs.Save();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  HandleInterrupts();
  Options options;
  std::string error = Parse(argc, argv, options);
  // The usage goes to stderr after an error and to stdout when asked for. --help is looked at only
  // once the whole line has parsed, so beside an unknown option the error wins.
  if (!error.empty()) {
    std::fprintf(stderr, "zandoro: %s\n\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // Catching here also guarantees the clean-up: an exception that nobody catches may end the
  // program without running destructors, and the temporary folder would then stay behind.
  try {
    return RunGame(options, argv[0]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zandoro: cannot start: %s\n", e.what());
    return 1;
  }
}
