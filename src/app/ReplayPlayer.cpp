/*
 * Runs a recorded match again in an engine of its own, fed with the recorded input, and compares
 * state hashes with the recorded ones along the way. Start rebuilds the conditions of the run,
 * then each Step plays one frame and AfterFrame repeats what happened before the next. The cursors
 * into the answers, checkpoints and actions only move forward, so those lists must be in frame
 * order. Start does not call CanPlay; that check is the caller's to make.
 */
#include "app/ReplayPlayer.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "app/AutoplayRun.h"
#include "app/ReplayRecorder.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/ReplayPlatform.h"
#include "engine/render/Renderer.h"
#include "game/content/scenes/GameContent.h"
#include "game/data/DataLoader.h"
#include "game/data/GameEnums.h"
#include "game/services/HouseAdSettings.h"
#include "game/ui/FormGamePlay.h"
#include "game/ui/FormMainMenu.h"
#include "game/ui/GUIManager.h"

namespace {

// Takes the state hash where the recorder took it: at the end of the
// frame's drawing, before its objects are destroyed.
class CheckpointTaker : public EngineModule {
 public:
  // -1 matches no frame, so the state is hashed only on frames that have a checkpoint.
  int64_t wanted = -1;
  std::optional<uint64_t> taken;
  void Render() override {
    if (Time::frameCount() == wanted) taken = ReplayRecorder::StateHash();
  }
};

bool WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Flushed before the test, so a write that fails only when the buffer is emptied is still
  // reported. A file that could not be opened fails here too.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace

ReplayPlayer::ReplayPlayer(const Replay& replay, std::filesystem::path assetsFolder, std::filesystem::path folder,
                           Platform* viewer)
    : replay_(replay), assets_(std::move(assetsFolder)), folder_(std::move(folder)), viewer_(viewer) {}

// The engine holds a reference to the platform, so it is shut down and destroyed first. The
// current store is cleared only if it is still this player's, leaving one set by somebody else in
// place.
ReplayPlayer::~ReplayPlayer() {
  if (engine_) engine_->Shutdown();
  engine_.reset();
  if (PrefsStore::Current() == prefs_.get()) PrefsStore::SetCurrent(nullptr);
  prefs_.reset();
  platform_.reset();
}

// The first mismatch found gives the reason. The version is compared first, so the assets are not
// fingerprinted for a replay that is refused anyway.
bool ReplayPlayer::CanPlay(const Replay& replay, const std::filesystem::path& assetsFolder, std::string& why) {
  if (replay.programVersion != ZANDORO_VERSION) {
    why = "it was recorded by Zandoro " + replay.programVersion + " and this is Zandoro " + ZANDORO_VERSION +
          "; only the version that recorded a replay can play it";
    return false;
  }
  if (replay.assetsFingerprint != ReplayRecorder::AssetsFingerprint(assetsFolder)) {
    why = "it was recorded with other game data than " + assetsFolder.string() +
          " (the catalogues, maps or settings differ)";
    return false;
  }
  if (replay.frames.empty()) {
    why = "it holds no frames";
    return false;
  }
  return true;
}

// Order matters: the save is on disk before the store is opened on it, and the seed and the
// start-up switches are set before the engine and the first scene exist. On failure, whatever was
// built stays until the destructor runs.
bool ReplayPlayer::Start(std::string& why, const std::function<void(Engine&)>& onEngine) {
  const std::filesystem::path data = folder_ / "data";
  std::error_code error;
  std::filesystem::create_directories(data, error);
  if (error || !WriteText(data / "prefs.json", replay_.prefsText) ||
      (!replay_.settingsText.empty() && !WriteText(data / "settings.json", replay_.settingsText))) {
    why = "cannot set up the replay's copy of the save in " + data.string();
    return false;
  }
  Random::InitState(replay_.seed);
  Application::SetDevelopmentBuild(replay_.developmentBuild);
  Application::SetEditor(replay_.editor);
  FormGamePlay::autoStartMatch = replay_.autoStartMatch;
  // The override is static and outlives a player, so one left by an earlier run must go even when
  // this replay has none.
  FormMainMenu::routeOverride.reset();
  if (replay_.routeOverride) FormMainMenu::routeOverride = static_cast<FormUI>(*replay_.routeOverride);

  platform_ = std::make_unique<ReplayPlatform>(data, data / "cache", replay_.device, viewer_);
  prefs_ = std::make_unique<PrefsStore>(data / "prefs.json");
  PrefsStore::SetCurrent(prefs_.get());
  engine_ = std::make_unique<Engine>(*platform_);
  // The caller gets the engine before any content is registered or a scene loaded, in time to add
  // its own modules.
  if (onEngine) onEngine(*engine_);
  try {
    GameContent::RegisterAll(assets_);
  } catch (const std::exception& e) {
    why = std::string("cannot load the game's data: ") + e.what();
    return false;
  }
  if (replay_.noAdFill) {
    HouseAdSettings ads = HouseAdSettings::Current();
    ads.fillNothing = true;
    HouseAdSettings::SetCurrent(ads);
  }
  // Step uses this module without a null check, so it has to be added before the first Step.
  engine_->AddModule(std::make_unique<CheckpointTaker>());
  if (!engine_->sceneManager().LoadNow("FormMainMenu")) {
    why = "there is no start-up scene";
    return false;
  }
  return true;
}

// The recorded length of the frame that Step would play next, or 0 once all are played.
double ReplayPlayer::NextStepSeconds() const {
  return played_ < frameCount() ? replay_.frames[static_cast<size_t>(played_)].deltaSeconds : 0.0;
}

bool ReplayPlayer::Step() {
  if (!engine_ || played_ >= frameCount()) return false;
  // Frames count from 1 but the vector from 0: with played_ at 0, frame 1 is played from
  // frames[0].
  const int64_t frame = played_ + 1;
  HttpClient* http = engine_->FindModule<HttpClient>();
  // Answers handed over at the start of this frame come in with its BeginFrame.
  while (nextAnswer_ < replay_.answers.size() && replay_.answers[nextAnswer_].frame == frame &&
         !replay_.answers[nextAnswer_].betweenFrames && http) {
    http->Supply(replay_.answers[nextAnswer_].request, replay_.answers[nextAnswer_].response);
    ++nextAnswer_;
  }
  auto* taker = engine_->FindModule<CheckpointTaker>();
  const bool checkpoint =
      nextCheckpoint_ < replay_.checkpoints.size() && replay_.checkpoints[nextCheckpoint_].frame == frame;
  taker->wanted = checkpoint ? frame : -1;
  // Cleared so that a hash from an earlier checkpoint cannot stand in for this one.
  taker->taken.reset();
  // The input must be in place before the engine steps, as that is the frame it belongs to.
  platform_->Play(replay_.frames[static_cast<size_t>(played_)]);
  engine_->Step();
  ++played_;
  if (checkpoint) {
    // If the frame never reached the taker's Render, taken is empty, which compares unequal and
    // counts as a difference.
    if (taker->taken == replay_.checkpoints[nextCheckpoint_].hash) {
      ++passed_;
    } else if (!firstDifference_) {
      // Only the earliest mismatch is kept, since once the state has drifted later checkpoints are
      // likely to fail too.
      firstDifference_ = frame;
    }
    ++nextCheckpoint_;
  }
  // Runs after played_ has gone up, because AfterFrame reads it as the number of the frame just
  // finished.
  AfterFrame();
  // False after the last frame means nothing is left, not that this frame failed.
  return played_ < frameCount();
}

// Draws the present state again without stepping, so no recorded frame is used up and played_
// stays as it is.
void ReplayPlayer::Redraw() {
  if (Renderer* renderer = engine_ ? engine_->FindModule<Renderer>() : nullptr) renderer->Render();
}

void ReplayPlayer::AfterFrame() {
  const int64_t frame = played_;
  HttpClient* http = engine_->FindModule<HttpClient>();
  bool any = false;
  // After frame 5 this takes what is left up to frame 5; answers for frame 6 wait for the next
  // Step or its AfterFrame.
  while (nextAnswer_ < replay_.answers.size() && replay_.answers[nextAnswer_].frame <= frame && http) {
    http->Supply(replay_.answers[nextAnswer_].request, replay_.answers[nextAnswer_].response);
    ++nextAnswer_;
    any = true;
  }
  // Delivered once, after all are supplied, instead of waiting for the next frame to begin. any is
  // set only when http exists, so no null check is needed.
  if (any) http->DeliverNow();
  // What the autopilot put into the save between frames, it puts in again.
  AutoplayRun::ApplySaveOverrides(replay_.forcedMode, replay_.skipTutorial, modeSet_);
  // The cursor moves on even if the save or the GUI manager is absent: such an action is dropped,
  // not tried again later.
  for (; nextAction_ < replay_.actions.size() && replay_.actions[nextAction_].frame <= frame; ++nextAction_) {
    const ReplayAction& a = replay_.actions[nextAction_];
    if (a.kind == ReplayAction::TutorialDone && DataLoader::gameSave) DataLoader::gameSave->isTutCompleted = true;
    if (a.kind == ReplayAction::ChangeForm && GUIManager::instance) {
      GUIManager::instance->ChangeForm(static_cast<FormUI>(a.value));
    }
  }
}
