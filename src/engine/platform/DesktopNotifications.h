#pragma once

#include <memory>
#include <string>

#include "engine/platform/NotificationChannel.h"
#include "engine/platform/ScheduledNotification.h"

// Shows notifications through the desktop's notification service (the
// freedesktop one, org.freedesktop.Notifications, on the session bus).
// Connects on the first Post; every call is bounded by CallTimeoutSeconds.
class DesktopNotifications {
 public:
  static constexpr double CallTimeoutSeconds = 5.0;
  static constexpr const char* kAppName = "Zandoro";

  DesktopNotifications();
  ~DesktopNotifications();
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  // Shows it now. False with a one-line reason in `error` when there is no
  // session bus or no notification service on it, or the service refused.
  bool Post(const ScheduledNotification& notification, const NotificationChannel& channel, std::string& error);

 private:
  struct Bus;
  std::unique_ptr<Bus> bus_;
};
