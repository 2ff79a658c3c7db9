/*
 * Runs the reminder manager through simulated game starts at chosen local times and checks what it
 * leaves behind. Each start creates the manager, gives it one frame and destroys it, so whatever
 * carries over between starts does so through the preferences and the notification file in the
 * test's folder. The tests follow the plan from the first week to its single replacement, then
 * check that the editor leaves it alone and that the game's random sequence is undisturbed.
 */
#include "game/services/MobileNotificationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/PrefsStore.h"
#include "support/HeadlessEngine.h"

namespace {

class MobileNotificationManagerTest : public HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    prefs = std::make_unique<PrefsStore>(folder / "data" / "prefs.json");
    // The manager is given no store by the test, so this one must be current before the first
    // Launch.
    KeyValueStore::SetCurrent(prefs.get());
  }
  void TearDown() override {
    // The editor flag is global and would otherwise leak into the next test.
    Application::SetEditor(false);
    // Cleared before the reset below, so the global pointer never refers to a destroyed store.
    KeyValueStore::SetCurrent(nullptr);
    prefs.reset();
    HeadlessEngine::TearDown();
  }

  // One start of the game at `now`: the manager lives through its first
  // frame and goes, as the program does when it exits.
  void Launch(DateTime now) {
    // The clock is set before the manager exists, so its first frame already sees the simulated
    // time.
    platform->SetLocalNow(now);
    GameObject& object = GameObject::Create("MobileNotificationManager");
    object.AddComponent<MobileNotificationManager>();
    Frames(1);
    DestroyImmediate(&object);
  }

  // Opens a new NotificationCenter on the file at each call, so the result is what reached the
  // disk and not something held in memory.
  std::vector<ScheduledNotification> Schedule() const {
    return NotificationCenter(folder / "data" / NotificationCenter::kFileName).Notifications();
  }

  std::unique_ptr<PrefsStore> prefs;
};

// The general text is picked at random, so the tests can only ask whether it is one of the known
// ones.
bool IsGeneralText(const std::string& text) {
  static const std::vector<std::string> kTexts = {
      "Zombies conquered your city, swipe 'em all",
      "Have you reached Day Z in Zombie mode ?",
      "New free Skins are availble, come and get 'em",
      "Few users reached Day Z today, the city need you",
  };
  return std::find(kTexts.begin(), kTexts.end(), text) != kTexts.end();
}

TEST_F(MobileNotificationManagerTest, FirstLaunchPlansTwoRemindersOnEachOfTheNextSevenDates) {
  // Ten minutes before midnight, to show that the plan counts calendar dates: the first reminder
  // falls on 11 March at 11:30, under twelve hours later.
  const DateTime first(2026, 3, 10, 23, 50, 0);
  Launch(first);
  const std::vector<ScheduledNotification> all = Schedule();
  ASSERT_EQ(all.size(), 14u);
  for (int d = 0; d < 7; ++d) {
    // The list is expected in order of time, two entries a date: d = 3 reads entries 6 and 7, both
    // for 14 March.
    const ScheduledNotification& morning = all[static_cast<size_t>(2 * d)];
    const ScheduledNotification& afternoon = all[static_cast<size_t>(2 * d + 1)];
    EXPECT_EQ(morning.fireTime, DateTime(2026, 3, 11 + d, 11, 30, 0)) << d;
    EXPECT_TRUE(IsGeneralText(morning.text)) << morning.text;
    EXPECT_EQ(afternoon.fireTime, DateTime(2026, 3, 11 + d, 17, 30, 0)) << d;
    EXPECT_EQ(afternoon.text, "A Portal to Day Z is open in a short time. Open the game and win Day Z now!");
    for (const ScheduledNotification* n : {&morning, &afternoon}) {
      EXPECT_EQ(n->title, "Zandoro.IO - Zandoro");
      EXPECT_EQ(n->channelId, "zandoro");
      EXPECT_EQ(n->smallIcon, "small_icon");
      EXPECT_EQ(n->largeIcon, "large_icon");
      EXPECT_EQ(n->style, NotificationStyle::BigText);
      EXPECT_FALSE(n->delivered);
    }
  }
  const std::vector<NotificationChannel> channels =
      NotificationCenter(folder / "data" / NotificationCenter::kFileName).Channels();
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_EQ(channels[0].name, "someID");
  EXPECT_EQ(channels[0].description, "Generic notifications");
  EXPECT_TRUE(channels[0].enableLights && channels[0].enableVibration);
  EXPECT_FALSE(channels[0].canShowBadge || channels[0].canBypassDnd);
  EXPECT_EQ(channels[0].lockScreenVisibility, LockScreenVisibility::Public);

  // The bookkeeping is on disk: a fresh read of the store finds it.
  PrefsStore reread(folder / "data" / "prefs.json");
  EXPECT_EQ(reread.GetInt("create_time_noti"), static_cast<int>(first.ToUnixSeconds()));
  EXPECT_FALSE(reread.HasKey("noti_done"));
}

TEST_F(MobileNotificationManagerTest, AWeekLaterTheRemindersAreReplacedOnceOnly) {
  const DateTime first(2026, 3, 10, 23, 50, 0);
  Launch(first);
  const std::vector<ScheduledNotification> week = Schedule();

  // Exactly seven days on: nothing.
  Launch(first.AddDays(7));
  // The limit itself still belongs to the first week; the replacement needs more than seven days.
  EXPECT_EQ(Schedule(), week);
  EXPECT_FALSE(prefs->HasKey("noti_done"));

  // One second more: one reminder at 11:30 three days from now.
  const DateTime later = first.AddDays(7).AddSeconds(1);
  Launch(later);
  const std::vector<ScheduledNotification> last = Schedule();
  ASSERT_EQ(last.size(), 1u);
  // The start is at 23:50:01 on 17 March; three dates on is 20 March, even though 11:30 comes
  // before a full 72 hours have passed.
  EXPECT_EQ(last[0].fireTime, DateTime(2026, 3, 20, 11, 30, 0));
  EXPECT_TRUE(IsGeneralText(last[0].text));
  EXPECT_EQ(prefs->GetInt("noti_done"), 1);
  // The creation time keeps its first value, so a later start still finds the week over; noti_done
  // is what tells that the replacement was already made.
  EXPECT_EQ(prefs->GetInt("create_time_noti"), static_cast<int>(first.ToUnixSeconds()));

  // Ever after: nothing again.
  Launch(later.AddDays(30));
  EXPECT_EQ(Schedule(), last);
}

TEST_F(MobileNotificationManagerTest, TheEditorSchedulesAndCancelsNothing) {
  Application::SetEditor(true);
  Launch(DateTime(2026, 3, 10, 23, 50, 0));
  EXPECT_TRUE(Schedule().empty());
  EXPECT_FALSE(prefs->HasKey("create_time_noti"));

  // A week planned outside the editor stays as it is under it, replacement due or not.
  Application::SetEditor(false);
  Launch(DateTime(2026, 3, 10, 23, 50, 0));
  const std::vector<ScheduledNotification> week = Schedule();
  Application::SetEditor(true);
  // 31 days after the first start, well past the seven that make a replacement due.
  Launch(DateTime(2026, 4, 10, 12, 0, 0));
  EXPECT_EQ(Schedule(), week);
  EXPECT_FALSE(prefs->HasKey("noti_done"));
}

TEST_F(MobileNotificationManagerTest, TheTextsComeFromAStreamOfTheirOwn) {
  // The game's seeded randomness is where it would be without the reminders.
  Random::InitState(5);
  // The wide range makes an accidental match very unlikely if the launch did draw from this
  // stream.
  const int untouched = Random::Range(0, 1 << 30);
  Random::InitState(5);
  Launch(DateTime(2026, 3, 10, 23, 50, 0));
  EXPECT_EQ(Random::Range(0, 1 << 30), untouched);
}

}  // namespace
