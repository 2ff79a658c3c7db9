#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ReplayFile.h"

class Engine;
class Platform;
class PrefsStore;
class ReplayPlatform;

// Plays a replay on a fresh engine: the recorded start (seed, launch
// options, a copy of the save and preferences in a folder of its own, so the
// player's are never touched) and then each recorded frame, web answers on
// the frames they came, and the state hash compared at every checkpoint.
//
//   ReplayPlayer player(replay, assets, folder);
//   if (!player.Start(why)) ...;
//   while (player.Step()) {}
//   player.firstDifference();  // the frame whose hash differs, if one does
class ReplayPlayer {
 public:
  // `viewer` (the window) shows the frames; null plays headless.
  ReplayPlayer(const Replay& replay, std::filesystem::path assetsFolder, std::filesystem::path folder,
               Platform* viewer = nullptr);
  ~ReplayPlayer();
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  // Refuses a replay this program cannot repeat: another program version, other game data.
  static bool CanPlay(const Replay& replay, const std::filesystem::path& assetsFolder, std::string& why);

  // Sets the recorded start up and loads the first scene; `onEngine` runs
  // as soon as the engine exists (to add the renderer). False with `why`.
  bool Start(std::string& why, const std::function<void(Engine&)>& onEngine = {});
  // Plays the next recorded frame; false once none is left.
  bool Step();
  // Draws the frame again as it stands (paused in the window), nothing played.
  void Redraw();

  int64_t framesPlayed() const { return played_; }
  int64_t frameCount() const { return static_cast<int64_t>(replay_.frames.size()); }
  // The next frame's recorded step, in seconds (0 once none is left).
  double NextStepSeconds() const;
  int checkpointsPassed() const { return passed_; }
  // The first checkpoint frame whose hash differs from the recorded one.
  const std::optional<int64_t>& firstDifference() const { return firstDifference_; }
  Engine& engine() { return *engine_; }

 private:
  // After each frame: checkpoints due and the web answers it got between frames.
  void AfterFrame();

  const Replay& replay_;
  std::filesystem::path assets_;
  std::filesystem::path folder_;
  Platform* viewer_;
  std::unique_ptr<ReplayPlatform> platform_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<Engine> engine_;
  int64_t played_ = 0;
  size_t nextCheckpoint_ = 0;
  size_t nextAnswer_ = 0;
  size_t nextAction_ = 0;
  bool modeSet_ = false;
  int passed_ = 0;
  std::optional<int64_t> firstDifference_;
};
