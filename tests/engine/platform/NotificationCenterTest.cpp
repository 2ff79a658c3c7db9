/*
 * Checks a notification schedule kept in one file under a per-process temporary folder. One test
 * puts unusable content at the file's place and follows it from the load, through a single error
 * in the log, to a copy set aside and a fresh schedule. The other schedules notifications on a
 * registered channel and hands the due ones to a callback that can refuse, then checks what is
 * marked delivered and what channel deletion and cancelling leave. A center must know the channel
 * before it accepts anything for it.
 */
#include "engine/platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

class NotificationCenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs that share the temporary folder apart. Removing the folder
    // first clears what an earlier process with the same id may have left.
    folder = fs::temp_directory_path() / ("zandoro-notification-center-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    file = folder / NotificationCenter::kFileName;
    channel.id = "zandoro";
    channel.name = "someID";
  }
  void TearDown() override { fs::remove_all(folder); }

  // Leaves the id unset, since Schedule hands it out and returns it.
  ScheduledNotification At(DateTime when, const std::string& text) const {
    ScheduledNotification n;
    n.channelId = channel.id;
    n.title = "Title";
    n.text = text;
    n.fireTime = when;
    return n;
  }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::vector<fs::path> Aside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(entry.path());
    }
    return found;
  }

  fs::path folder;
  fs::path file;
  NotificationChannel channel;
};

TEST_F(NotificationCenterTest, ADamagedScheduleIsKeptAsideAndANewOneStarts) {
  struct Case {
    const char* what;
    std::string text;  // empty: a folder stands at the file's place
  };
  // Each text fails at a different depth: broken JSON, valid JSON with fields missing, then a
  // complete entry whose date, 31 February, does not exist.
  const Case cases[] = {
      {"cut short", R"({"channels":[],"notifications":[{"id":1,)"},
      {"not a schedule", R"({"channels":[],"notifications":[{"id":1,"channel":"zandoro"}]})"},
      {"a bad date", R"({"channels":[],"notifications":[{"id":1,"channel":"zandoro","fireTime":"31/02/2026 11:30:00",)"
                     R"("title":"","text":"","smallIcon":"","largeIcon":"","style":"bigText","delivered":false}]})"},
      {"a folder", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (c.text.empty()) {
      fs::create_directory(file);
    } else {
      std::ofstream(file) << c.text;
    }
    std::vector<std::string> errors;
    // The sink refers to this round's errors vector, so the old sink has to be back before the
    // round ends. It is restored ahead of the first ASSERT, which would otherwise return from the
    // test with a dangling sink in place.
    Log::Sink old = Log::SetSink([&](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors.emplace_back(text);
    });
    NotificationCenter center(file);
    std::string error;
    // Damage is not handed to the caller as an error: the list is empty, the error text too, and
    // the log alone tells of it.
    EXPECT_TRUE(center.Notifications(&error).empty());
    EXPECT_EQ(error, "");
    Log::SetSink(old);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("damaged"), std::string::npos) << errors[0];

    const std::vector<fs::path> aside = Aside();
    ASSERT_EQ(aside.size(), 1u);
    if (!c.text.empty()) {
      EXPECT_EQ(Read(aside[0]), c.text);
    }
    EXPECT_FALSE(fs::exists(file));
    // The next change writes a fresh schedule and leaves the kept one alone.
    ASSERT_TRUE(center.RegisterChannel(channel));
    // Ids start at 1 again, though the damaged texts already held an entry with id 1.
    EXPECT_EQ(center.Schedule(At(DateTime(2026, 3, 11, 11, 30, 0), "a")), 1);
    EXPECT_EQ(center.Notifications().size(), 1u);
    EXPECT_EQ(Aside(), aside);
  }
}

TEST_F(NotificationCenterTest, DeliveryPostsEachDueOneOnceOldestFirstAndStopsAtAFailure) {
  NotificationCenter center(file);
  // A result of 0 means refused, here because the channel is not registered.
  EXPECT_EQ(center.Schedule(At(DateTime(2026, 3, 11, 11, 30, 0), "no channel yet")), 0);
  ASSERT_TRUE(center.RegisterChannel(channel));
  // Lies after "first" and "second" but before "later". They are scheduled out of time order, so
  // the order of posting must come from the fire times.
  const DateTime now(2026, 3, 12, 12, 0, 0);
  center.Schedule(At(DateTime(2026, 3, 11, 17, 30, 0), "second"));
  center.Schedule(At(DateTime(2026, 3, 11, 11, 30, 0), "first"));
  center.Schedule(At(DateTime(2026, 3, 13, 11, 30, 0), "later"));

  std::vector<std::string> shown;
  bool refuse = true;
  auto post = [&](const ScheduledNotification& n, const NotificationChannel& c, std::string& why) {
    EXPECT_EQ(c, channel);
    if (refuse && n.text == "second") {
      why = "service gone";
      return false;
    }
    shown.push_back(n.text);
    return true;
  };
  NotificationCenter::Delivery delivery = center.DeliverDue(now, post);
  // "first" went out before the refusal and stays delivered; "second" stays pending, so the next
  // call starts with it.
  EXPECT_EQ(delivery.error, "service gone");
  EXPECT_EQ(shown, (std::vector<std::string>{"first"}));

  refuse = false;
  delivery = center.DeliverDue(now, post);
  EXPECT_EQ(delivery.error, "");
  ASSERT_EQ(delivery.posted.size(), 1u);
  EXPECT_EQ(delivery.posted[0].text, "second");
  EXPECT_TRUE(center.DeliverDue(now, post).posted.empty());
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));

  std::vector<bool> delivered;
  for (const ScheduledNotification& n : center.Notifications()) delivered.push_back(n.delivered);
  EXPECT_EQ(delivered, (std::vector<bool>{true, true, false}));

  // Deleting the channel takes what is still to come along; cancelling takes the rest.
  ASSERT_TRUE(center.DeleteChannel(channel.id));
  // "later" was still undelivered and goes with its channel, which leaves the two delivered
  // entries.
  EXPECT_EQ(center.Notifications().size(), 2u);
  EXPECT_TRUE(center.Channels().empty());
  ASSERT_TRUE(center.CancelAllScheduled());
  EXPECT_TRUE(center.Notifications().empty());
  EXPECT_TRUE(Aside().empty());
}

}  // namespace
