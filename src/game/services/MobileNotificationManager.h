#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/platform/NotificationCenter.h"

// Reminders that bring the user back: on the first launch two a day for the
// next seven days (a general one at 11:30, a Day Z one at 17:30), and a week
// after that first launch, once, a single general one three days on. Its
// bookkeeping lives in the preference store. Kept across scene loads; a second
// copy destroys its own object. The editor schedules and cancels nothing.
//
// The general texts are drawn from a stream of their own, so scheduling at
// start-up leaves the game's seeded randomness as it was.
class MobileNotificationManager : public Component {
 public:
  static inline MobileNotificationManager* instance = nullptr;
  static MobileNotificationManager* Instance() { return instance; }

  static constexpr const char* kChannelId = "zandoro";
  static constexpr const char* kTitle = "Zandoro.IO - Zandoro";
  static constexpr const char* kDayZText =
      "A Portal to Day Z is open in a short time. Open the game and win Day Z now!";
  static constexpr const char* kKeyCreateTime = "create_time_noti";
  static constexpr const char* kKeyDone = "noti_done";
  // Seven days and one second after the first week was planned.
  static constexpr int kReplaceAfterSeconds = 604801;

  // Seconds from 1970-01-01 00:00 to the local time at start-up, no time-zone conversion.
  int CurrentTimeInSecond = 0;
  const std::array<std::string, 4> contents = {
      "Zombies conquered your city, swipe 'em all",
      "Have you reached Day Z in Zombie mode ?",
      "New free Skins are availble, come and get 'em",
      "Few users reached Day Z today, the city need you",
  };

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void RegisterChannel();
  // One notification with `content` at `time_fire` on the channel. The
  // interval is not applied: every reminder fires once.
  void CreateNotification(const std::string& content, DateTime time_fire, TimeSpan repeatInterval);
  // A general reminder, its text drawn at random, at 11:30 on the date `dayNext` days on.
  void CreateNotifycation(int dayRepeatInterval, int dayNext);
  // The Day Z reminder at 17:30 on the date `day` days on.
  void CreateNotificationDayZ(int day);
  void CancelAllScheduledNotifications();

 private:
  std::unique_ptr<NotificationCenter> center_;
  Random random_{0};
};
