/*
 * Drives a ReplayPlayer from the real window: input is read from window_, while the strip it
 * controls is built out of the game's own UI objects and drawn with the game's frames. Run paces
 * the steps against a steady clock, Skip and FastForward step without pacing, and all three
 * advance the same player, so each goes on from where the last one stopped. paused_ and speed_ are
 * the state that keys and strip presses share, and ShowState copies them to the strip and the
 * window title.
 */
#include "app/ReplayView.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/ReplayPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTest.h"
#include "game/ui/UiBuilder.h"

namespace {

// Above every screen of the game, the house ads' included.
constexpr int kSortingOrder = 30000;
const Color kOn(0.35f, 0.8f, 0.35f, 1.0f);
const Color kOff(0.3f, 0.3f, 0.36f, 1.0f);

}  // namespace

void ReplayView::BuildStrip() {
  // Both Run and Skip call this, and only the first call builds the strip.
  if (built_) return;
  built_ = true;
  GameObject& root = GameObject::CreateWith<RectTransform>("ReplayControls");
  root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
  auto& canvas = static_cast<RectTransform&>(root.transform());
  // Low on the screen, above the banner: the HUD's counters stay in view.
  RectTransform& strip = UiBuilder::Pinned("ReplayStrip", canvas, {0.5f, 0.0f}, {0, 178}, {800, 86});
  UiBuilder::AddImage(strip, "panel_round_dark", Color(0, 0, 0, 0.72f));
  RectTransform& status = UiBuilder::Pinned("txt_ReplayStatus", strip, {0.0f, 0.5f}, {24, 0}, {300, 70});
  status_ = &UiBuilder::AddLabel(status, "REPLAY", 30, Color(1.0f), 2.0f, TextAnchor::MiddleLeft);
  // In the order of the Control enum, whose values index names, widths, faces_ and controls_.
  const char* names[kControls] = {"PAUSE", "1x", "2x", "4x"};
  const float widths[kControls] = {150, 90, 90, 90};
  float x = -20;
  // Laid out from the right edge leftwards, each step being the pill's width plus a gap of 12: 4x
  // at -20, 2x at -122, 1x at -224 and PAUSE at -326.
  for (int i = kControls - 1; i >= 0; --i) {
    RectTransform& pill =
        UiBuilder::Pinned(std::string("ReplayControl_") + names[i], strip, {1.0f, 0.5f}, {x, 0}, {widths[i], 62});
    faces_[i] = &UiBuilder::AddImage(pill, "button_gray", kOff);
    RectTransform& caption = UiBuilder::FullScreen("txt_Caption", pill);
    Label& label = UiBuilder::AddLabel(caption, names[i], 30, Color(1.0f), 2.0f);
    if (i == kPause) pauseCaption_ = &label;
    controls_[i] = &pill;
    x -= widths[i] + 12;
  }
  // The replay loads scenes as the game did, and the strip has to outlast them.
  SceneManager::DontDestroyOnLoad(root);
}

int ReplayView::ControlAt(glm::vec2 windowPixels) const {
  // The game lays its screens out on the recorded screen; the window shows it scaled.
  const Platform* game = Platform::Current();
  if (!game) return kControls;
  const glm::vec2 shown = glm::vec2(window_.ScreenSize());
  const glm::vec2 recorded = glm::vec2(game->ScreenSize());
  // With a window 540 wide showing a recorded screen 1080 wide, x = 100 becomes 200. The floor of
  // 1 avoids dividing by zero when the window reports no size.
  const glm::vec2 at = windowPixels * recorded / glm::max(shown, glm::vec2(1.0f));
  for (int i = 0; i < kControls; ++i) {
    const RectTransform* rt = controls_[i].get();
    const Canvas* canvas = rt ? Canvas::RootCanvasOf(*rt) : nullptr;
    const std::optional<Vector2> centre = rt ? UiTest::ScreenCentre(*rt) : std::nullopt;
    if (!canvas || !centre) continue;
    // Half the pill's size in recorded screen pixels: 90 by 62 at scale 1.5 reaches 67.5 across
    // and 46.5 up and down from the centre.
    const Vector2 half = rt->rect().size() * canvas->scaleFactor() * 0.5f;
    if (std::abs(at.x - centre->x) <= half.x && std::abs(at.y - centre->y) <= half.y) return i;
  }
  return kControls;
}

void ReplayView::ShowState(bool done) {
  for (int i = 0; i < kControls; ++i) {
    const bool on = i == kPause ? paused_ : speed_ == (i == kSpeed1 ? 1 : i == kSpeed2 ? 2 : 4);
    if (Image* face = faces_[i].get()) face->color = on ? kOn : kOff;
  }
  // The caption names what a press will do, not the present state.
  if (Label* caption = pauseCaption_.get()) caption->text = paused_ ? "PLAY" : "PAUSE";
  const double shown = static_cast<double>(player_.framesPlayed());
  const double all = static_cast<double>(player_.frameCount());
  char text[96];
  if (done) {
    std::snprintf(text, sizeof text, "REPLAY END");
  } else {
    // 450 of 1800 frames shows 25%; an empty replay shows 0 rather than dividing by zero.
    std::snprintf(text, sizeof text, "REPLAY %.0f%%", all > 0 ? 100 * shown / all : 0.0);
  }
  if (Label* status = status_.get()) status->text = text;
  char title[160];
  std::snprintf(title, sizeof title, "Zandoro replay: frame %lld of %lld%s  [space pause, 1 2 4 speed, q stop]",
                static_cast<long long>(player_.framesPlayed()), static_cast<long long>(player_.frameCount()),
                done      ? ", finished"
                : paused_ ? ", paused"
                          : "");
  window_.SetTitle(title);
}

double ReplayView::Run(const std::function<bool()>& stopRequested) {
  using Clock = std::chrono::steady_clock;
  const auto idle = std::chrono::milliseconds(16);
  BuildStrip();
  double played = 0;
  bool done = false;
  auto due = Clock::now();
  while (!(stopRequested && stopRequested())) {
    if (!window_.PollEvents() || window_.BackKeyDown()) break;
    // A break inside the key loop would leave only that loop, so the wish to quit is carried out
    // of it.
    bool quit = false;
    for (char key : window_.KeysDown()) {
      if (key == ' ' || key == 'p') paused_ = !paused_;
      if (key == '1' || key == '2' || key == '4') speed_ = key - '0';
      if (key == 'q') quit = true;
    }
    if (quit) break;
    if (window_.PointerDown()) {
      switch (ControlAt(window_.PointerPosition())) {
        case kPause: paused_ = !paused_; break;
        case kSpeed1: speed_ = 1; break;
        case kSpeed2: speed_ = 2; break;
        case kSpeed4: speed_ = 4; break;
        default: break;
      }
    }
    ShowState(done);
    if (done || paused_) {
      // The strip changes as it is pressed; the game stands still under it.
      player_.Redraw();
      std::this_thread::sleep_for(idle);
      // Time spent paused must not count as lateness, or the frames after it would rush to catch
      // up.
      due = Clock::now();
      continue;
    }
    const double step = player_.NextStepSeconds();
    // Added to the previous due time, not to now, so small oversleeps do not pile up. A step of
    // 0.02 s at 4x moves it on by 5 ms.
    due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step / speed_));
    const auto now = Clock::now();
    if (due > now) {
      // A lag of up to 250 ms falls through both branches: the frame plays at once and the lag is
      // made up over the next ones.
      std::this_thread::sleep_until(due);
    } else if (now - due > std::chrono::milliseconds(250)) {
      // Drawing cannot keep up at this speed: go on from now rather than race.
      due = now;
    }
    // Counts recorded seconds, so the total does not depend on the chosen speed.
    played += step;
    done = !player_.Step();
  }
  return played;
}

void ReplayView::Skip(int64_t frames) {
  BuildStrip();
  bool more = true;
  for (int64_t i = 0; i < frames && more; ++i) {
    // Set before the step, so the frame being drawn carries the current state.
    ShowState(false);
    more = player_.Step();
  }
  ShowState(!more);
}

bool ReplayView::FastForward(int64_t frame, Renderer* renderer, const std::function<bool()>& stopRequested) {
  // Returns before the renderer or the sound is touched, and guarantees below that `frame` is
  // above zero for the percentage.
  if (player_.framesPlayed() >= frame) return true;
  Log::Info("Replay: running the " + std::to_string(frame - player_.framesPlayed()) +
            " frames before the match unseen");
  if (renderer) renderer->drawEachFrame = false;
  AudioSystem& audio = AudioSystem::Current();
  // Remembered so that sound muted beforehand stays muted afterwards.
  const bool wasMuted = audio.muted();
  audio.SetMuted(true);
  bool open = true;
  // Also ends at the first checkpoint that differs; the result is still true, as the window is
  // open.
  while (player_.framesPlayed() < frame && !player_.firstDifference()) {
    // The window stays alive while the earlier matches run unseen.
    if (player_.framesPlayed() % 256 == 0) {
      if (!window_.PollEvents() || window_.BackKeyDown() || (stopRequested && stopRequested())) {
        open = false;
        break;
      }
      char title[128];
      std::snprintf(title, sizeof title, "Zandoro replay: going to the match, %.0f%%",
                    100.0 * static_cast<double>(player_.framesPlayed()) / static_cast<double>(frame));
      window_.SetTitle(title);
    }
    if (!player_.Step()) break;
  }
  // Every way out of the loop is a break or its condition, so drawing and sound are restored in
  // each case.
  if (renderer) renderer->drawEachFrame = true;
  audio.SetMuted(wasMuted);
  return open;
}
