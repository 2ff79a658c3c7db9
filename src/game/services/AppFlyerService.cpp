/*
 * Keeps one live attribution service in a static pointer: Awake claims it and creates the log,
 * Start hands over the key and opens the log, and SendEvent forwards to it from anywhere.
 */
#include "game/services/AppFlyerService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/services/Settings.h"

void AppFlyerService::Awake() {
  if (me != nullptr && me != this) {
    Destroy(&gameObject());
    return;
  }
  me = this;
  attribution_ = std::make_unique<AttributionLog>(AttributionLog::DefaultFile());
}

void AppFlyerService::Start() {
  // A copy that lost in Awake has no log, so it must stop here.
  if (me != this) return;
  SceneManager::DontDestroyOnLoad(gameObject());
  const Settings& s = Settings::Current();
  attribution_->Init(s.attributionDevKey, s.appIdentifier);
  attribution_->Start(s.attributionDevKey, s.attributionCallbackObject);
}

void AppFlyerService::OnDestroy() {
  // A duplicate being destroyed must leave the live pointer alone.
  if (me == this) me = nullptr;
}

void AppFlyerService::SendEvent(const std::string& name) {
  if (!me || !me->attribution_) {
    Log::Warning("Attribution: no service for event " + name + "; dropped");
    return;
  }
  me->attribution_->SendEvent(name);
}
