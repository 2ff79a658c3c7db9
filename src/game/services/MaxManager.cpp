/*
 * Owns the ad network, keeps it supplied with load requests and passes its events on to the
 * facade. OnStart creates the house network unless UseNetwork supplied another, and initialises
 * it; OnSdkInitialised then subscribes the handlers and asks for the first ads, while Update feeds
 * the network its clock. Rewarded videos are reloaded here after a failure or a close, whereas the
 * next interstitial is requested by the facade. Calls that come before OnStart find no network and
 * do nothing, except that the banner wish is remembered.
 */
#include "game/services/MaxManager.h"

#include <exception>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/services/AppFlyerService.h"
#include "game/services/HouseAdNetwork.h"
#include "game/services/HouseAdSettings.h"
#include "game/services/IronsourceServices.h"
#include "game/services/Settings.h"

namespace {
// A failed rewarded load asks again after this many seconds, until one fills.
constexpr double kRewardedRetrySeconds = 5.0;

std::string Code(int code) { return std::to_string(code); }
}  // namespace

// A duplicate takes its whole game object with it. The live instance overwrites `seed` here, so a
// seed chosen by hand has to be set after Awake and before OnStart.
void MaxManager::Awake() {
  if (Ins != nullptr && Ins != this) {
    Destroy(&gameObject());
    return;
  }
  Ins = this;
  SceneManager::DontDestroyOnLoad(gameObject());
  // From the game's seed, so a seeded run fills the same ads each time.
  seed = Random::StreamSeed(0x4d61784d616e61ull);
}

void MaxManager::OnDestroy() {
  if (Ins == this) Ins = nullptr;
}

void MaxManager::Update() {
  // The null test covers the frames before OnStart has made a network.
  if (network_) network_->Tick(Time::realtimeSinceStartup());
}

void MaxManager::UseNetwork(std::unique_ptr<AdNetwork> network) {
  // The handlers and loads belong to the network that was started, so a replacement would come up
  // with none of them.
  if (started_) {
    Log::Warning("MaxManager: the ad network is already running; the new one is not used");
    return;
  }
  network_ = std::move(network);
  // The cast gives null for any other kind of network, so houseNetwork() returns null and
  // IsShowingFullScreenAd() false with one of those. A house network handed in from outside is
  // still recognised.
  house_ = dynamic_cast<HouseAdNetwork*>(network_.get());
}

// Worked out anew at each call. Load, IsReady and Show must name the same unit to mean the same
// ad, so isIOS should not change once loading has begun.
std::string MaxManager::Unit(AdFormat format) const {
  const Settings& s = Settings::Current();
  switch (format) {
    case AdFormat::Interstitial: return isIOS ? s.adUnitInterstitialIos : s.adUnitInterstitialAndroid;
    case AdFormat::Rewarded: return isIOS ? s.adUnitRewardedIos : s.adUnitRewardedAndroid;
    case AdFormat::Banner: break;
  }
  return isIOS ? s.adUnitBannerIos : s.adUnitBannerAndroid;
}

void MaxManager::OnStart() {
  if (started_) return;
  // Set before Initialize, so a nested OnStart returns at once and UseNetwork is refused from here
  // on.
  started_ = true;
  if (!network_) {
    auto house = std::make_unique<HouseAdNetwork>(HouseAdSettings::Current(), seed);
    // The plain pointer is taken before ownership moves to network_; the move leaves the object
    // where it is, so house_ stays valid as long as network_ holds it.
    house_ = house.get();
    network_ = std::move(house);
  }
  network_->Initialize(Settings::Current().adSdkKey, [this] { OnSdkInitialised(); });
}

// Each format's handlers are subscribed before its first load, so a result that comes back at once
// is not missed.
void MaxManager::OnSdkInitialised() {
  AdNetwork& n = *network_;
  using F = AdFormat;
  using E = AdEvent;
  // Interstitials.
  n.Subscribe(F::Interstitial, E::Loaded, [](const std::string&, int) { Log::Info("Interstitial loaded"); });
  // No retry is timed here. The next attempt comes when the facade is asked for an interstitial
  // and finds none ready.
  n.Subscribe(F::Interstitial, E::LoadFailed, [](const std::string&, int code) {
    Log::Info("Interstitial failed to load with error code: " + Code(code));
  });
  // A shown interstitial is reported to its caller at once, so the spacing
  // between interstitials starts from the one that was really seen.
  n.Subscribe(F::Interstitial, E::Displayed, [](const std::string&, int) {
    Log::Info("Interstitial displayed");
    if (IronsourceServices::me) IronsourceServices::me->OnInterstitialDisplayed();
  });
  n.Subscribe(F::Interstitial, E::DisplayFailed, [](const std::string&, int code) {
    Log::Info("Interstitial failed to display with error code: " + Code(code));
    if (IronsourceServices::me) IronsourceServices::me->OnInterstitialDisplayFailed();
  });
  n.Subscribe(F::Interstitial, E::Hidden, [](const std::string&, int) {
    Log::Info("Interstitial dismissed");
    if (IronsourceServices::me) IronsourceServices::me->OnInterstitialHidden();
  });
  LoadInterstitial();

  // Rewarded videos.
  n.Subscribe(F::Rewarded, E::Loaded, [](const std::string&, int) { Log::Info("Rewarded ad loaded"); });
  // Each failure starts one delayed retry, and a failed retry lands here again: failing at 10 s
  // asks again at 15 s, and so on. Without the wait, a network that refuses at once would be asked
  // without pause.
  n.Subscribe(F::Rewarded, E::LoadFailed, [this](const std::string&, int code) {
    Log::Info("Rewarded ad failed to load with error code: " + Code(code));
    StartCoroutine(LoadRewardedAdLater(kRewardedRetrySeconds));
  });
  // Asks for a replacement immediately; only a failed load waits.
  n.Subscribe(F::Rewarded, E::DisplayFailed, [this](const std::string&, int code) {
    Log::Info("Rewarded ad failed to display with error code: " + Code(code));
    LoadRewardedAd();
  });
  n.Subscribe(F::Rewarded, E::Displayed, [](const std::string&, int) { Log::Info("Rewarded ad displayed"); });
  n.Subscribe(F::Rewarded, E::Clicked, [](const std::string&, int) { Log::Info("Rewarded ad clicked"); });
  n.Subscribe(F::Rewarded, E::Hidden, [this](const std::string&, int) {
    Log::Info("Rewarded ad dismissed");
    LoadRewardedAd();
    // recieveReward is still false when the video was closed early, so the facade's close step is
    // skipped. The network therefore has to report the reward before the close for the close
    // callback to run.
    if (recieveReward && IronsourceServices::me) IronsourceServices::me->OnRewardedVideoClosed();
  });
  n.Subscribe(F::Rewarded, E::ReceivedReward, [this](const std::string&, int) {
    Log::Info("Rewarded ad received reward");
    recieveReward = true;
    if (IronsourceServices::me) IronsourceServices::me->OnRewardedVideoRewarded();
  });
  LoadRewardedAd();

  // The banner tells the facade once it has something to show.
  n.Subscribe(F::Banner, E::Loaded, [](const std::string&, int) {
    if (IronsourceServices::me) IronsourceServices::me->isLoadedBanner = true;
  });
  n.CreateBanner(Unit(F::Banner), Color(0, 0, 0, 1));
  // ShowBanner may have been called before the banner was created; the flag carries that wish over
  // to this point.
  if (isBannerShowing) n.SetBannerShown(Unit(F::Banner), true);
}

// Real seconds: the network keeps trying while the game is paused.
Routine MaxManager::LoadRewardedAdLater(double seconds) {
  co_await WaitForSecondsRealtime(seconds);
  LoadRewardedAd();
}

bool MaxManager::isRewardedVideoAvailable() const {
  return network_ && network_->IsReady(AdFormat::Rewarded, Unit(AdFormat::Rewarded));
}

// Static, so a button can ask without holding a manager; with no live instance the answer outside
// the editor is no.
bool MaxManager::VideoReadyOrEditor() { return Application::isEditor() || (Ins && Ins->isRewardedVideoAvailable()); }

bool MaxManager::isInterstitialReady() const {
  return network_ && network_->IsReady(AdFormat::Interstitial, Unit(AdFormat::Interstitial));
}

void MaxManager::LoadRewardedAd() {
  if (network_) network_->Load(AdFormat::Rewarded, Unit(AdFormat::Rewarded));
}

void MaxManager::LoadInterstitial() {
  if (network_) network_->Load(AdFormat::Interstitial, Unit(AdFormat::Interstitial));
}

bool MaxManager::Show_Reward_Ads(const std::string& placement) {
  (void)placement;  // the network is given no placement
  // Cleared before the show, or the last video's reward would make an early close of this one look
  // rewarded.
  recieveReward = false;
  try {
    // An exception from the event or the network becomes a plain false, so it does not reach the
    // caller.
    return ShowRewardedAd();
  } catch (const std::exception& e) {
    Log::Error(std::string("MaxManager: showing the rewarded video failed: ") + e.what());
    return false;
  }
}

bool MaxManager::ShowRewardedAd() {
  if (!isRewardedVideoAvailable()) return false;
  // Sent after the readiness check and before the show, so it counts attempts with an ad at hand,
  // not videos that were really displayed.
  AppFlyerService::SendEvent("show_rewarded");
  network_->Show(AdFormat::Rewarded, Unit(AdFormat::Rewarded));
  return true;
}

void MaxManager::ShowInterstitial() {
  try {
    // Readiness is checked again although the facade has asked already, as other callers may come
    // here directly; with nothing ready the call turns into a load request.
    if (isInterstitialReady()) {
      AppFlyerService::SendEvent("show_inter");
      network_->Show(AdFormat::Interstitial, Unit(AdFormat::Interstitial));
    } else {
      LoadInterstitial();
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("MaxManager: showing the interstitial failed: ") + e.what());
  }
}

void MaxManager::ShowBanner() {
  // Recorded even without a network, so that OnSdkInitialised can apply it once the banner exists.
  isBannerShowing = true;
  if (network_) network_->SetBannerShown(Unit(AdFormat::Banner), true);
}

void MaxManager::HideBanner() {
  isBannerShowing = false;
  if (network_) network_->SetBannerShown(Unit(AdFormat::Banner), false);
}

bool MaxManager::IsShowingFullScreenAd() const { return house_ && house_->showing().has_value(); }
