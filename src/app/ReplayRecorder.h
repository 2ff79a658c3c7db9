#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/ReplayFile.h"
#include "app/ReplayLibrary.h"
#include "engine/core/EngineModule.h"
#include "engine/platform/ReplayKeeper.h"

class Engine;
class GUIManager;
class PrefsStore;

// Records the run from its first frame: every frame as the game took it
// (through the platform's frame watcher), every web answer, and the state
// hash every kCheckpointFrames frames. When a match ends (the tutorial and
// a Dudire Dide day too), or the run quits in one, the run so far is written
// as a replay into the data folder and the oldest recent ones are pruned.
// Recording only looks: the game runs the same with it or without.
class ReplayRecorder : public EngineModule, public ReplayKeeper {
 public:
  static constexpr int64_t kCheckpointFrames = 180;

  // `start` holds what the run starts from (the header); made before the first frame.
  ReplayRecorder(Engine& engine, Replay start, std::filesystem::path dataFolder);
  ~ReplayRecorder() override;

  void Render() override;
  bool KeepLatestReplay() override;
  // The program changes the game itself, after this frame: recorded to be made again.
  void NoteAction(ReplayAction::Kind kind, int value = 0);
  // Writes the match under way, if any, as the run ends.
  void Finish();

  // The replay written last, if any.
  const std::optional<std::filesystem::path>& latest() const { return latest_; }
  const Replay& recording() const { return replay_; }

  // What every run starts from: this program, the shared random stream's
  // seed, the assets, the preferences as loaded (the save among them) and
  // the data folder's settings. Taken before the game has changed any of it;
  // the launch options are the caller's to add.
  static Replay RunStart(const std::filesystem::path& assetsFolder, const std::filesystem::path& dataFolder,
                         const PrefsStore& prefs);
  // The hash a checkpoint holds: the match's state when one is loaded, and the save.
  static uint64_t StateHash();
  // What the run's assets hold (every file's path and bytes), to tell a replay made on other data.
  static uint64_t AssetsFingerprint(const std::filesystem::path& assetsFolder);

 private:
  void Write(const char* why);

  Engine& engine_;
  Replay replay_;
  ReplayLibrary library_;
  std::optional<std::filesystem::path> latest_;
  // The match under way: the screen manager it runs under and its first frame.
  const GUIManager* matchGui_ = nullptr;
  int64_t matchStart_ = 0;
  int matchesEnded_ = 0;
  bool full_ = false;
};
