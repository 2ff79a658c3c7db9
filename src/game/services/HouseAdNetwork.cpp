/*
 * Simulates an ad network inside the process, with one slot per format that moves from Empty
 * through Loading and Ready to Showing and back. Calls change the slots at once, but their
 * outcomes are queued and reach the listener through Notify during Tick, which also supplies the
 * only clock. Without regular ticks nothing loads, no reward is earned and no event arrives. Fill
 * and display failures are drawn from the seeded generator at the rates in the settings.
 */
#include "game/services/HouseAdNetwork.h"

#include <algorithm>
#include <utility>

namespace {
// A banner that failed to load tries again by itself after this long, as
// phone networks' banners do.
constexpr double kBannerRetrySeconds = 5.0;
}  // namespace

HouseAdNetwork::HouseAdNetwork(HouseAdSettings settings, uint64_t seed)
    : settings_(std::move(settings)), random_(seed) {}

HouseAdNetwork::Slot& HouseAdNetwork::SlotOf(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return interstitial_;
    case AdFormat::Rewarded: return rewarded_;
    case AdFormat::Banner: break;
  }
  return banner_;
}

const HouseAdNetwork::Slot& HouseAdNetwork::SlotOf(AdFormat format) const {
  return const_cast<HouseAdNetwork*>(this)->SlotOf(format);
}

void HouseAdNetwork::Queue(AdFormat format, AdEvent event, const std::string& adUnit, int code) {
  pending_.push_back({format, event, adUnit, code});
}

void HouseAdNetwork::Initialize(const std::string& sdkKey, std::function<void()> onInitialised) {
  (void)sdkKey;
  // The callback is kept for the next Tick, so it doesn't run inside the caller's own Initialize
  // call.
  onInitialised_ = std::move(onInitialised);
  initialising_ = true;
}

void HouseAdNetwork::Load(AdFormat format, const std::string& adUnit) {
  Slot& slot = SlotOf(format);
  // One ad per format: a load while one is on its way, held or on screen is the same ad.
  if (slot.state != State::Empty) return;
  slot.state = State::Loading;
  slot.adUnit = adUnit;
  // Counted from the last tick's time: at 10 with a latency of 1.5, the load resolves on the first
  // tick at or after 11.5.
  slot.due = now_ + settings_.loadLatencySeconds;
}

bool HouseAdNetwork::IsReady(AdFormat format, const std::string& adUnit) const {
  (void)adUnit;
  return SlotOf(format).state == State::Ready;
}

void HouseAdNetwork::Show(AdFormat format, const std::string& adUnit) {
  if (format == AdFormat::Banner) return;
  Slot& slot = SlotOf(format);
  // An ad that isn't ready reports a failure but keeps its slot, so a load under way carries on.
  if (slot.state != State::Ready) {
    Queue(format, AdEvent::DisplayFailed, adUnit, settings_.displayFailureCode);
    return;
  }
  // One full-screen ad at a time.
  const Slot& other = SlotOf(format == AdFormat::Rewarded ? AdFormat::Interstitial : AdFormat::Rewarded);
  // If the other format is on screen this fails without using a random draw.
  const bool fails = other.state == State::Showing || random_.NextValue() < settings_.displayFailureRate;
  if (fails) {
    // The ad is spent either way; the adapter asks for the next.
    slot.state = State::Empty;
    Queue(format, AdEvent::DisplayFailed, adUnit, settings_.displayFailureCode);
    return;
  }
  slot.state = State::Showing;
  slot.shownAt = now_;
  slot.heldAt = -1;
  slot.rewarded = false;
  Queue(format, AdEvent::Displayed, adUnit);
}

void HouseAdNetwork::CreateBanner(const std::string& adUnit, const Color& background) {
  bannerCreated_ = true;
  bannerBackground_ = background;
  // The slot is reset first because Load ignores any slot that isn't Empty, and the old banner
  // would otherwise stay.
  banner_ = Slot{};
  Load(AdFormat::Banner, adUnit);
}

void HouseAdNetwork::SetBannerShown(const std::string& adUnit, bool shown) {
  (void)adUnit;
  bannerShown_ = shown;
}

void HouseAdNetwork::Resolve(AdFormat format, Slot& slot) {
  // fillNothing skips the draw and fails every load, reporting the first listed code, or 204 if
  // the list is empty.
  const bool fills = !settings_.fillNothing && random_.NextValue() < settings_.fillRate;
  if (fills) {
    slot.state = State::Ready;
    slot.creative = random_.NextUInt();
    Queue(format, AdEvent::Loaded, slot.adUnit);
    return;
  }
  const std::vector<int>& codes = settings_.loadFailureCodes;
  int code = 204;
  if (!codes.empty()) {
    code = settings_.fillNothing ? codes.front() : codes[random_.NextInt(0, static_cast<int>(codes.size()))];
  }
  if (format == AdFormat::Banner) {
    // The banner stays in Loading with a later due time, so a failure at 20 is tried again from
    // 25. The other formats go Empty and wait for a new Load.
    slot.due = now_ + kBannerRetrySeconds;
  } else {
    slot.state = State::Empty;
  }
  Queue(format, AdEvent::LoadFailed, slot.adUnit, code);
}

double HouseAdNetwork::RunSeconds(AdFormat format) const {
  return format == AdFormat::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSkipSeconds;
}

void HouseAdNetwork::Tick(double now) {
  now_ = now;
  if (initialising_) {
    initialising_ = false;
    if (onInitialised_) onInitialised_();
  }
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
    Slot& slot = SlotOf(format);
    if (slot.state == State::Loading && now_ >= slot.due) Resolve(format, slot);
  }
  // The flag makes the reward a single event per showing. The ad stays up until PressClose.
  if (rewarded_.state == State::Showing && !rewarded_.rewarded && Elapsed(rewarded_) >= settings_.rewardedSeconds) {
    rewarded_.rewarded = true;
    Queue(AdFormat::Rewarded, AdEvent::ReceivedReward, rewarded_.adUnit);
  }
  // A handler may load or show again, which queues more for the next tick.
  std::vector<Pending> due;
  due.swap(pending_);
  for (const Pending& p : due) Notify(p.format, p.event, p.adUnit, p.code);
}

std::optional<HouseAdNetwork::Showing> HouseAdNetwork::showing() const {
  for (AdFormat format : {AdFormat::Rewarded, AdFormat::Interstitial}) {
    const Slot& slot = SlotOf(format);
    if (slot.state != State::Showing) continue;
    Showing s;
    s.format = format;
    s.creative = slot.creative;
    const double run = RunSeconds(format);
    const double elapsed = Elapsed(slot);
    // With a run of 30 and 12 elapsed, 18 seconds are left and progress is 0.4. A run of zero
    // counts as complete, which avoids dividing by it.
    s.secondsLeft = std::max(0.0, run - elapsed);
    s.progress = run > 0 ? std::min(1.0, elapsed / run) : 1.0;
    s.rewarded = slot.rewarded;
    s.canClose = format == AdFormat::Rewarded ? slot.rewarded : s.secondsLeft <= 0;
    return s;
  }
  return std::nullopt;
}

bool HouseAdNetwork::bannerVisible() const { return bannerCreated_ && bannerShown_ && banner_.state == State::Ready; }

void HouseAdNetwork::PressClose() {
  std::optional<Showing> s = showing();
  if (!s) return;
  // An interstitial can't be closed before its countdown ends. A rewarded ad can, and as its slot
  // is then Empty, no reward follows.
  if (s->format == AdFormat::Interstitial && !s->canClose) return;
  Slot& slot = SlotOf(s->format);
  slot.state = State::Empty;
  Queue(s->format, AdEvent::Hidden, slot.adUnit);
}

// While a video is held, time stops at heldAt; a negative heldAt means it is running.
double HouseAdNetwork::Elapsed(const Slot& slot) const {
  const double until = slot.heldAt >= 0 ? slot.heldAt : now_;
  return std::max(0.0, until - slot.shownAt);
}

void HouseAdNetwork::HoldVideo(bool held) {
  Slot& slot = rewarded_;
  if (slot.state != State::Showing || held == (slot.heldAt >= 0)) return;
  if (held) {
    slot.heldAt = now_;
  } else {
    // Moving the start forward by the length of the pause removes it from the elapsed time. Shown
    // at 10, held at 14 and released at 20, the ad starts from 16 and still has 4 seconds elapsed.
    slot.shownAt += now_ - slot.heldAt;
    slot.heldAt = -1;
  }
}

// A click only queues its event; the ad stays on screen and its countdown goes on.
void HouseAdNetwork::PressCreative() {
  std::optional<Showing> s = showing();
  if (s) Queue(s->format, AdEvent::Clicked, SlotOf(s->format).adUnit);
}
