/*
 * Prints the reminder schedule kept in the data folder, or posts its due entries to the desktop
 * and prints what was posted. Both commands open a NotificationCenter on the same file for one
 * call, send results to `out` and errors to `err`, and turn an error text into exit code 1.
 */
#include "app/NotificationCommands.h"

#include <string>
#include <vector>

#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/NotificationCenter.h"

namespace {

NotificationCenter CenterIn(const std::filesystem::path& dataFolder) {
  return NotificationCenter(dataFolder / NotificationCenter::kFileName);
}

// Delivered wins over the time, so a past reminder already shown is not called due; a fire time
// equal to `now` is due.
const char* StateOf(const ScheduledNotification& n, DateTime now) {
  if (n.delivered) return "delivered";
  return n.fireTime <= now ? "due" : "waiting";
}

}  // namespace

int NotificationCommands::List(const std::filesystem::path& dataFolder, DateTime now, std::FILE* out, std::FILE* err) {
  const NotificationCenter center = CenterIn(dataFolder);
  std::string error;
  const std::vector<ScheduledNotification> notifications = center.Notifications(&error);
  if (!error.empty()) {
    std::fprintf(err, "zandoro: --notifications: %s\n", error.c_str());
    return 1;
  }
  if (notifications.empty()) {
    std::fprintf(out, "zandoro: no notifications are scheduled in %s\n", center.FilePath().c_str());
    return 0;
  }
  for (const ScheduledNotification& n : notifications) {
    std::fprintf(out, "%s  %-9s  %s: %s\n", n.fireTime.ToString().c_str(), StateOf(n, now), n.title.c_str(),
                 n.text.c_str());
  }
  return 0;
}

int NotificationCommands::DeliverDue(const std::filesystem::path& dataFolder, DateTime now, std::FILE* out,
                                     std::FILE* err) {
  NotificationCenter center = CenterIn(dataFolder);
  DesktopNotifications desktop;
  const NotificationCenter::Delivery delivery =
      center.DeliverDue(now, [&](const ScheduledNotification& n, const NotificationChannel& channel,
                                 std::string& error) { return desktop.Post(n, channel, error); });
  // The posted reminders are printed before the error is looked at, so any that went out ahead of
  // a failure are still listed.
  for (const ScheduledNotification& n : delivery.posted) {
    std::fprintf(out, "zandoro: delivered %s  %s: %s\n", n.fireTime.ToString().c_str(), n.title.c_str(),
                 n.text.c_str());
  }
  if (!delivery.error.empty()) {
    std::fprintf(err, "zandoro: --deliver-due: %s\n", delivery.error.c_str());
    return 1;
  }
  return 0;
}
