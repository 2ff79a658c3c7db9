#pragma once

#include <string>

class GameSave;

// What the save loader tells analytics at start-up. The data folder cannot
// see the services, so the analytics side implements this and hands it to
// DataLoader::reporter.
class SessionReporter {
 public:
  virtual ~SessionReporter() = default;
  virtual void post_event_start_session(int playTime, int material, const std::string& weapon, int skin) = 0;
  virtual void
  OnSetUserProperty() = 0;  // may throw; the loader catches, logs "Lỗi FireBaseManager.me.OnSetUserProperty" and goes on
};
