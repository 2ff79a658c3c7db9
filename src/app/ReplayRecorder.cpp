/*
 * Builds one growing record of the run in memory and writes it out whole when a match stops. Two
 * platform callbacks append input frames and web answers as they come, while Render appends
 * checkpoint hashes and finds match starts and ends by comparing the current screen manager with
 * the remembered one. Write leaves the record in place, so a later match's file holds the earlier
 * frames too. Once the frame limit is reached, full_ stops frames, answers, checkpoints and
 * actions together.
 */
#include "app/ReplayRecorder.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "app/MatchReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PrefsStore.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/match/MatchStateHash.h"
#include "game/ui/FormBase.h"
#include "game/ui/GUIManager.h"

namespace {

// 64-bit FNV-1a. Passing an earlier result as `h` carries it on: Fnv("b", Fnv("a")) equals
// Fnv("ab").
uint64_t Fnv(std::string_view bytes, uint64_t h = 0xcbf29ce484222325ull) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

// The wall clock as "yyyyMMdd-HHmmss" (for file names) or "yyyy-MM-dd HH:mm:ss".
std::string WallStamp(const char* format) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

bool InMatch() {
  const GameManager* game = GameManager::instance;
  const GUIManager* gui = GUIManager::instance;
  return game && gui && gui->playerInstance && game->isGameRunning && !game->isGameEnded;
}

bool InTutorial() {
  const GUIManager* gui = GUIManager::instance;
  return gui && gui->formCurrent && gui->formCurrent->idForm == FormUI::FormTutorial;
}

}  // namespace

ReplayRecorder::ReplayRecorder(Engine& engine, Replay start, std::filesystem::path dataFolder)
    : engine_(engine), replay_(std::move(start)), library_(std::move(dataFolder)) {
  Platform& platform = engine_.platform();
  replay_.device.headless = platform.IsHeadless();
  replay_.device.deviceIdentifier = platform.DeviceIdentifier();
  replay_.device.realtime = Time::realtimeSinceStartup();
  replay_.device.clockTicks = platform.LocalNow().Ticks();
  replay_.device.screenSize = platform.ScreenSize();
  platform.WatchFrames([this](const FrameInput& frame) {
    if (replay_.frames.size() >= ReplayFile::kMaxFrames) {
      if (!full_) Log::Warning("replay: the run is longer than a replay holds; no more of it is recorded");
      full_ = true;
      return;
    }
    replay_.frames.push_back(frame);
  });
  platform.WatchAnswers([this](uint64_t request, const HttpResponse& response) {
    if (full_) return;
    // The frame number alone cannot tell an answer that came during a frame from one that came
    // between frames, so the second value marks the latter.
    replay_.answers.push_back({Time::frameCount(), !engine_.inFrame(), request, response});
  });
}

// Both callbacks capture `this`, so they are taken off before the record they append to is
// destroyed. The engine must still be alive here.
ReplayRecorder::~ReplayRecorder() {
  engine_.platform().WatchFrames(nullptr);
  engine_.platform().WatchAnswers(nullptr);
}

Replay ReplayRecorder::RunStart(const std::filesystem::path& assetsFolder, const std::filesystem::path& dataFolder,
                                const PrefsStore& prefs) {
  Replay r;
  r.programVersion = ZANDORO_VERSION;
  r.seed = Random::InitialSeed();
  r.assetsFingerprint = AssetsFingerprint(assetsFolder);
  r.prefsText = prefs.Text();
  std::error_code error;
  const std::filesystem::path settings = dataFolder / "settings.json";
  // A failed size query returns the largest value and so fails the test as well. A missing file,
  // or one of 1,048,576 bytes or more, leaves settingsText empty.
  if (std::filesystem::is_regular_file(settings, error) && std::filesystem::file_size(settings, error) < (1u << 20)) {
    std::ifstream in(settings, std::ios::binary);
    r.settingsText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return r;
}

uint64_t ReplayRecorder::StateHash() {
  uint64_t h = 0xcbf29ce484222325ull;
  if (GUIManager::instance && GameManager::instance) {
    const uint64_t match = MatchStateHash::Compute(*GUIManager::instance, *GameManager::instance);
    h = Fnv(std::string_view(reinterpret_cast<const char*>(&match), sizeof match), h);
  }
  // Chained onto the match hash, so one number covers both. With neither a match nor a save
  // loaded, the starting value is returned.
  if (DataLoader::gameSave) h = Fnv(DataLoader::gameSave->ToJson(), h);
  return h;
}

uint64_t ReplayRecorder::AssetsFingerprint(const std::filesystem::path& assetsFolder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(assetsFolder, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file(error)) files.push_back(it->path());
  }
  // Directory iteration has no fixed order, and the hash depends on order.
  std::sort(files.begin(), files.end());
  uint64_t h = 0xcbf29ce484222325ull;
  for (const std::filesystem::path& file : files) {
    // The relative path with forward slashes keeps the result the same wherever the assets folder
    // lies.
    h = Fnv(std::filesystem::relative(file, assetsFolder, error).generic_string(), h);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    h = Fnv(bytes, h);
  }
  return h;
}

void ReplayRecorder::Render() {
  if (full_) return;
  const int64_t frame = Time::frameCount();
  if (frame % kCheckpointFrames == 0) replay_.checkpoints.push_back({frame, StateHash()});
  // A match ends when the game ends it, or when its scene goes (the tutorial's finish gate).
  if (matchGui_ && (!InMatch() || GUIManager::instance != matchGui_)) Write("ended");
  // Write clears matchGui_, so a single frame can close one match and open the next.
  if (!matchGui_ && InMatch()) {
    matchGui_ = GUIManager::instance;
    matchStart_ = frame;
    // Numbered as the match starts, from 1; the tutorial takes 0 and uses up no number.
    replay_.matchNumber = InTutorial() ? 0 : ++matchesEnded_;
    replay_.mode = InTutorial() ? "Tutorial" : MatchReport::ModeName(GameManager::Mode());
  }
}

void ReplayRecorder::NoteAction(ReplayAction::Kind kind, int value) {
  if (!full_) replay_.actions.push_back({Time::frameCount(), kind, value});
}

// matchGui_ is null once an ended match has been written, so that match is not written a second
// time.
void ReplayRecorder::Finish() {
  if (matchGui_ && !full_) Write("unfinished");
}

void ReplayRecorder::Write(const char* why) {
  matchGui_ = nullptr;
  const int64_t frame = Time::frameCount();
  // Render may have just hashed this frame: an end on frame 360 reuses that checkpoint, while one
  // on frame 400 adds its own, so the closing frame can be compared too.
  if (replay_.checkpoints.empty() || replay_.checkpoints.back().frame != frame) {
    replay_.checkpoints.push_back({frame, StateHash()});
  }
  replay_.matchStartFrame = matchStart_;
  replay_.matchEndFrame = frame;
  replay_.recordedAt = WallStamp("%Y-%m-%d %H:%M:%S");
  std::error_code error;
  std::filesystem::create_directories(library_.folder(), error);
  const std::filesystem::path file = library_.NewFile(WallStamp("%Y%m%d-%H%M%S"), replay_.matchNumber, replay_.mode);
  std::string problem;
  // A failed write returns before latest_ changes and before pruning, so the previous replay
  // remains the one to keep.
  if (!ReplayFile::Write(file, replay_, problem)) {
    Log::Warning("replay: " + problem);
    return;
  }
  latest_ = file;
  Log::Info("replay of the " + std::string(why) + " match written: " + file.string());
  library_.Prune();
}

bool ReplayRecorder::KeepLatestReplay() {
  if (!latest_) return false;
  std::string why;
  std::optional<std::filesystem::path> kept = library_.Keep(*latest_, why);
  if (!kept) {
    Log::Warning("replay: " + why);
    return false;
  }
  // Follows the path Keep returned, so a later call starts from the kept file.
  latest_ = kept;
  Log::Info("replay kept: " + kept->string());
  return true;
}
