/*
 * Plans the player's reminder notifications at start-up. The first start schedules a week of them,
 * and a later start, once kReplaceAfterSeconds have passed, swaps what is left for a single one.
 * Two stored preferences, the creation time and a done flag, make each step happen once across
 * runs. Every scheduling call needs the notification center that Start creates; without it they do
 * nothing.
 */
#include "game/services/MobileNotificationManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "game/data/DataLoader.h"

namespace {

// Salt of the reminders' own random stream ("noti").
constexpr uint64_t kRandomSalt = 0x6e6f7469;

// The local date `days` after the start-up moment, at that time of day.
DateTime FireTime(int currentTimeInSecond, int days, int hour, int minute) {
  // Date() drops the time of day before the hours are added: a start on Monday at 15:20 with days
  // 1, hour 11 and minute 30 gives Tuesday 11:30.
  const DateTime date = DateTime::FromUnixSeconds(currentTimeInSecond).AddDays(days).Date();
  return date.AddHours(hour).AddMinutes(minute);
}

}  // namespace

void MobileNotificationManager::Awake() {
  if (instance != nullptr && instance != this) {
    Destroy(&gameObject());
    return;
  }
  instance = this;
}

void MobileNotificationManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MobileNotificationManager::Start() {
  // Keeps a duplicate that Awake has marked for destruction from scheduling a second set.
  if (instance != this) return;
  SceneManager::DontDestroyOnLoad(gameObject());
  // Read once, so the stored creation time and all fire times of this start count from the same
  // moment.
  CurrentTimeInSecond = static_cast<int>(DateTime::Now().ToUnixSeconds());
  // The editor plans and cancels nothing.
  if (Application::isEditor()) return;

  Platform* platform = Platform::Current();
  KeyValueStore* prefs = KeyValueStore::Current();
  if (!platform || !prefs) {
    Log::Warning("Notifications: no device or preference store; nothing scheduled");
    return;
  }
  center_ = std::make_unique<NotificationCenter>(platform->DataFolder() / NotificationCenter::kFileName);
  // A stream of its own, so picking texts does not shift the random numbers other code draws.
  random_ = Random(Random::StreamSeed(kRandomSalt));

  bool changed = false;
  if (!prefs->HasKey(kKeyCreateTime)) {
    CancelAllScheduledNotifications();
    prefs->SetInt(kKeyCreateTime, CurrentTimeInSecond);
    for (int d = 1; d <= 7; ++d) {
      CreateNotifycation(1, d);
      // With dayOpen_DayZ at 3, days 2 to 7 get this second reminder; at 9 or more, none does.
      if (d >= DataLoader::dayOpen_DayZ - 1) CreateNotificationDayZ(d);
    }
    changed = true;
  }
  const int createTime = prefs->GetInt(kKeyCreateTime, CurrentTimeInSecond);
  // Widened to 64 bits so the subtraction cannot overflow an int. A clock set back gives a
  // negative age and simply waits.
  if (int64_t{CurrentTimeInSecond} - createTime >= kReplaceAfterSeconds && prefs->GetInt(kKeyDone, 0) == 0) {
    CancelAllScheduledNotifications();
    prefs->SetInt(kKeyDone, 1);
    CreateNotifycation(3, 3);
    changed = true;
  }
  // The bookkeeping goes to disk with the schedule it describes.
  if (changed) prefs->Save();
}

// Repeated before every notification, because CancelAllScheduledNotifications deletes the channel
// along with the schedule.
void MobileNotificationManager::RegisterChannel() {
  NotificationChannel channel;
  channel.id = kChannelId;
  channel.name = "someID";
  channel.description = "Generic notifications";
  channel.importance = NotificationImportance::Default;
  channel.enableLights = true;
  channel.enableVibration = true;
  channel.canShowBadge = false;
  channel.canBypassDnd = false;
  channel.lockScreenVisibility = LockScreenVisibility::Public;
  if (center_) center_->RegisterChannel(channel);
}

// Schedules one notification for one moment; repeatInterval is not passed on to the center.
void MobileNotificationManager::CreateNotification(const std::string& content, DateTime time_fire,
                                                   [[maybe_unused]] TimeSpan repeatInterval) {
  if (!center_) return;
  ScheduledNotification notification;
  notification.channelId = kChannelId;
  notification.title = kTitle;
  notification.text = content;
  notification.smallIcon = "small_icon";
  notification.largeIcon = "large_icon";
  notification.style = NotificationStyle::BigText;
  notification.fireTime = time_fire;
  center_->Schedule(notification);
}

void MobileNotificationManager::CreateNotifycation(int dayRepeatInterval, int dayNext) {
  RegisterChannel();
  // `contents` must hold at least one text, or there is nothing to index.
  const std::string& content = contents[static_cast<size_t>(random_.NextInt(0, static_cast<int>(contents.size())))];
  CreateNotification(content, FireTime(CurrentTimeInSecond, dayNext, 11, 30), TimeSpan::FromDays(dayRepeatInterval));
}

// Its text is fixed, so it draws nothing from random_. At 17:30 it comes six hours after the same
// day's 11:30 reminder.
void MobileNotificationManager::CreateNotificationDayZ(int day) {
  RegisterChannel();
  CreateNotification(kDayZText, FireTime(CurrentTimeInSecond, day, 17, 30), TimeSpan::FromDays(1));
}

void MobileNotificationManager::CancelAllScheduledNotifications() {
  if (!center_) return;
  center_->CancelAllScheduled();
  center_->DeleteChannel(kChannelId);
}
