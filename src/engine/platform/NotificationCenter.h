#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/platform/NotificationChannel.h"
#include "engine/platform/ScheduledNotification.h"

// The device's local notifications on a desktop: channels and scheduled
// notifications kept in one JSON file (in the data folder), which a delivery
// run (`zandoro --deliver-due`, started by a timer) reads to post the due ones.
//
// Every call reads the file, changes it and writes it back whole under a lock
// on "<file>.lock", so the game and a delivery run at the same time never
// lose each other's changes. A write goes through a flushed temporary file
// renamed over the old one. A file that does not parse as a schedule (or is
// no regular file, or past MaxFileBytes) is moved aside as
// "<file>.damaged-<yyyyMMdd-HHmmss>" with an error logged, never written
// over, and the schedule starts empty. A file that is there but cannot be
// read is left alone and the call fails.
class NotificationCenter {
 public:
  static constexpr const char* kFileName = "notifications.json";
  // A schedule holds a few dozen entries; anything near this is no schedule.
  static constexpr size_t MaxFileBytes = size_t{4} << 20;
  // How long a call waits for another process's hold on the file.
  static constexpr double LockWaitSeconds = 10.0;

  // Reads nothing yet: each call goes to the file.
  explicit NotificationCenter(std::filesystem::path file);

  // Adds the channel, or sets its settings when it is there already.
  // False (with the error logged) when the schedule could not be changed.
  bool RegisterChannel(const NotificationChannel& channel);
  // Removes the channel and its notifications not yet delivered; a channel
  // that is not there is no error.
  bool DeleteChannel(const std::string& id);
  // Schedules one notification on a registered channel; `id` and
  // `delivered` are set here. Returns the new id, 0 when refused (logged).
  int Schedule(ScheduledNotification notification);
  // Removes every notification, shown or waiting; the channels stay.
  bool CancelAllScheduled();

  // The notifications by fire time (then by id). On a file that cannot be
  // read: none, with the reason in `error` when given.
  std::vector<ScheduledNotification> Notifications(std::string* error = nullptr) const;
  std::vector<NotificationChannel> Channels(std::string* error = nullptr) const;

  // Posts one notification; false with the reason in `error`.
  using Poster = std::function<bool(const ScheduledNotification&, const NotificationChannel&, std::string& error)>;
  struct Delivery {
    std::vector<ScheduledNotification> posted;  // as they were posted, now marked delivered
    std::string error;                          // why delivery stopped; empty when all due went out
  };
  // Posts each notification not yet delivered whose fire time is `now` or
  // earlier, oldest first, and marks the posted ones delivered. Stops at the
  // first one that fails: it and the rest stay undelivered for a later run.
  Delivery DeliverDue(DateTime now, const Poster& post);

  const std::filesystem::path& FilePath() const { return file_; }

 private:
  // Runs `edit` on the channels and notifications as the file holds them,
  // under the lock, and writes them back when it returns true. False with
  // `error` set when the file could not be read or written.
  using Edit = std::function<bool(std::vector<NotificationChannel>&, std::vector<ScheduledNotification>&)>;
  bool Change(const Edit& edit, std::string& error) const;

  std::filesystem::path file_;
};
