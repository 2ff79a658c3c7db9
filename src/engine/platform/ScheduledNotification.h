#pragma once

#include <string>

#include "engine/core/DateTime.h"

// How a notification's text is laid out: one line, or the whole text when opened.
enum class NotificationStyle { Default, BigText };

// One notification waiting for its time on a channel, or already shown.
struct ScheduledNotification {
  int id = 0;  // given by the notification center when scheduled
  std::string channelId;
  std::string title;
  std::string text;
  std::string smallIcon;  // icon names, resources of the app
  std::string largeIcon;
  NotificationStyle style = NotificationStyle::Default;
  DateTime fireTime;  // local time
  bool delivered = false;

  bool operator==(const ScheduledNotification&) const = default;
};
