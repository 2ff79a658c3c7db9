#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/HttpResponse.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ReplayPlatform.h"

// The state hash after a frame.
struct ReplayCheckpoint {
  int64_t frame = 0;  // frames run so far (Time::frameCount after it)
  uint64_t hash = 0;
};

// A web answer as the game got it: on which frame, and whether inside the
// frame (at its start) or between it and the next (a headless run's wait).
struct ReplayAnswer {
  int64_t frame = 0;
  bool betweenFrames = false;
  uint64_t request = 0;  // the n-th request of the run
  HttpResponse response;
};

// Something the program did to the game between two frames, not through
// the pointer (the autopilot's moves past its time caps): made again there.
struct ReplayAction {
  enum Kind : uint8_t { ChangeForm = 1, TutorialDone = 2 };
  int64_t frame = 0;  // made after this frame
  Kind kind = ChangeForm;
  int value = 0;  // the form, for ChangeForm
};

// A recorded run: what it started from and every frame it took, from the
// program's start to the end of one match.
struct Replay {
  // What the run started from.
  std::string programVersion;
  uint64_t seed = 0;
  uint64_t assetsFingerprint = 0;
  bool developmentBuild = false;
  bool editor = false;
  bool noAdFill = false;
  bool autoStartMatch = false;       // --match
  std::optional<int> routeOverride;  // --scene: the form the start-up scene routes to
  std::optional<int> forcedMode;     // the autopilot's --mode, put into the save each frame
  bool skipTutorial = false;         // the autopilot's --skip-tutorial, likewise
  ReplayPlatform::Device device;
  std::string prefsText;     // the preference file's values as the run read them (the save among them)
  std::string settingsText;  // settings.json of the data folder; empty when there was none

  // What it holds: the match that ended it, for listings.
  int matchNumber = 0;  // 0 for the tutorial, 1 for the run's first match
  std::string mode;
  std::string recordedAt;  // the wall clock when it was written, "yyyy-MM-dd HH:mm:ss"
  int64_t matchStartFrame = 0;
  int64_t matchEndFrame = 0;

  std::vector<FrameInput> frames;  // frames[i] is frame i + 1
  std::vector<ReplayCheckpoint> checkpoints;
  std::vector<ReplayAnswer> answers;
  std::vector<ReplayAction> actions;
};

// The replay file: a compact binary form, checked whole before it is read.
//
//   "ZRPL", format (u32), then sections (tag byte, length, bytes): the
//   header, the frames, the checkpoints, the web answers, the program's
//   own actions; last the FNV-1a
//   64 checksum of everything before it.
//
// A frame stores only what differs from what the last one predicts: most
// store nothing but the pointer's move, still frames are counted in runs.
// Every length is bounded by what is left of the file, so a damaged or
// hand-made file is refused with the reason and never sizes an allocation.
class ReplayFile {
 public:
  static constexpr uint32_t kFormat = 1;
  static constexpr size_t kMaxFileBytes = size_t{256} << 20;
  // The longest run a replay holds: about 4 h 50 at 60 frames a second.
  static constexpr uint64_t kMaxFrames = uint64_t{1} << 20;
  static constexpr std::string_view kExtension = ".zrp";

  static std::string Encode(const Replay& replay);
  // The replay, or nothing with `why` telling what is wrong.
  static std::optional<Replay> Decode(std::string_view bytes, std::string& why);

  // Written beside the file and moved over it, so a failed write leaves nothing half done.
  static bool Write(const std::filesystem::path& file, const Replay& replay, std::string& why);
  static std::optional<Replay> Read(const std::filesystem::path& file, std::string& why);

  static uint64_t Checksum(std::string_view bytes);
};
