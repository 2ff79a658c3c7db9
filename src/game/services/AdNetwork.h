#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MathTypes.h"

enum class AdFormat { Interstitial, Rewarded, Banner };

// The notifications an ad network sends, per format. Not every format sends
// every one (a banner is never rewarded).
enum class AdEvent { Loaded, LoadFailed, Displayed, DisplayFailed, Clicked, Hidden, ReceivedReward };

// What the adapter asks of an ad-mediation SDK: start it, load, ask whether
// an ad is ready, show, and a banner. Every call names its ad unit. The
// network answers through the notifications it was subscribed to, always on
// the main thread, from Tick.
class AdNetwork {
 public:
  // The ad unit and, for failures, the network's error code (0 otherwise).
  using Handler = std::function<void(const std::string& adUnit, int code)>;

  virtual ~AdNetwork() = default;

  virtual void Initialize(const std::string& sdkKey, std::function<void()> onInitialised) = 0;
  virtual void Load(AdFormat format, const std::string& adUnit) = 0;
  virtual bool IsReady(AdFormat format, const std::string& adUnit) const = 0;
  // Full-screen formats only.
  virtual void Show(AdFormat format, const std::string& adUnit) = 0;
  // The banner sits at the bottom centre of the screen on `background`; it
  // loads itself and stays hidden until shown.
  virtual void CreateBanner(const std::string& adUnit, const Color& background) = 0;
  virtual void SetBannerShown(const std::string& adUnit, bool shown) = 0;
  // Delivers what has come due by `now` (real seconds).
  virtual void Tick(double now) = 0;

  void Subscribe(AdFormat format, AdEvent event, Handler handler) {
    handlers_[{format, event}].push_back(std::move(handler));
  }

 protected:
  void Notify(AdFormat format, AdEvent event, const std::string& adUnit, int code) {
    auto it = handlers_.find({format, event});
    if (it == handlers_.end()) return;
    // A handler may subscribe more; walk a copy.
    const std::vector<Handler> handlers = it->second;
    for (const Handler& h : handlers) h(adUnit, code);
  }

 private:
  std::map<std::pair<AdFormat, AdEvent>, std::vector<Handler>> handlers_;
};
