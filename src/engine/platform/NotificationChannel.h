#pragma once

#include <string>

// How much a channel's notifications may interrupt the user, as phones rank it.
enum class NotificationImportance { None, Min, Low, Default, High };

// What a locked screen shows of a channel's notifications.
enum class LockScreenVisibility { Secret, Private, Public };

// A channel groups notifications under settings the user can change as one
// (on a phone, in the system's settings for the app).
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
  bool enableLights = false;
  bool enableVibration = false;
  bool canShowBadge = true;
  bool canBypassDnd = false;
  LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Public;

  bool operator==(const NotificationChannel&) const = default;
};
