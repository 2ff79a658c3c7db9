#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/services/AttributionLog.h"

// Starts the attribution SDK once, with the developer key and app identifier
// from Settings, and carries the ad facade's in-app events to it. Kept across
// scene loads; a second copy destroys its own object.
class AppFlyerService : public Component {
 public:
  static inline AppFlyerService* me = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Sends an in-app event ("show_inter", "show_rewarded") through the live
  // service; with none, or before it started, the event is dropped with a warning.
  static void SendEvent(const std::string& name);

  AttributionLog* attribution() { return attribution_.get(); }

 private:
  std::unique_ptr<AttributionLog> attribution_;
};
