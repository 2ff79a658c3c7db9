/*
 * Keeps notification channels and scheduled notifications in a JSON file that several programs may
 * use at once. The methods hold no lists between calls: each passes an edit function to Change,
 * which takes the lock, reads and decodes the file, runs the edit on both lists and writes them
 * back if the edit returns true. Methods that only read go the same way and return false. A write
 * replaces the file as a whole, and a damaged file is moved aside before a new one is begun.
 */
#include "engine/platform/NotificationCenter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// Appends to the full name and leaves the extension alone: "a.json" with ".lock" gives
// "a.json.lock", in the same folder.
fs::path WithSuffix(const fs::path& path, const std::string& suffix) { return fs::path(path.native() + suffix); }

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

// The names the file spells the settings with.
template <class E>
struct Names;
template <>
struct Names<NotificationImportance> {
  // The position is the enum's numeric value, counted from 0, so the order must follow the enum
  // and a new enumerator needs its name at the matching place. The spellings are in saved files:
  // after a rename ValueOf throws on the old one, and Change then sets the whole file aside as
  // damaged.
  static constexpr const char* kAll[] = {"none", "min", "low", "default", "high"};
};
template <>
struct Names<LockScreenVisibility> {
  static constexpr const char* kAll[] = {"secret", "private", "public"};
};
template <>
struct Names<NotificationStyle> {
  static constexpr const char* kAll[] = {"default", "bigText"};
};

// Indexes the table without a range check, so the value must be one that has a name. Value 2 of
// NotificationImportance gives "low".
template <class E>
std::string NameOf(E value) {
  return Names<E>::kAll[static_cast<size_t>(value)];
}

// The reverse of NameOf: "low" is found at index 2 and becomes the value 2. The match is exact,
// including case.
template <class E>
E ValueOf(const std::string& name) {
  const auto& all = Names<E>::kAll;
  for (size_t i = 0; i < std::size(all); ++i) {
    if (name == all[i]) return static_cast<E>(i);
  }
  throw std::invalid_argument("unknown setting \"" + name + "\"");
}

ordered_json Encode(const std::vector<NotificationChannel>& channels,
                    const std::vector<ScheduledNotification>& notifications) {
  ordered_json root;
  // Created as an array even when there is nothing to add, because Decode requires both keys and
  // would reject a file without them.
  root["channels"] = ordered_json::array();
  for (const NotificationChannel& c : channels) {
    root["channels"].push_back({{"id", c.id},
                                {"name", c.name},
                                {"description", c.description},
                                {"importance", NameOf(c.importance)},
                                {"lights", c.enableLights},
                                {"vibration", c.enableVibration},
                                {"badge", c.canShowBadge},
                                {"bypassDnd", c.canBypassDnd},
                                {"lockScreen", NameOf(c.lockScreenVisibility)}});
  }
  root["notifications"] = ordered_json::array();
  for (const ScheduledNotification& n : notifications) {
    root["notifications"].push_back({{"id", n.id},
                                     {"channel", n.channelId},
                                     {"fireTime", n.fireTime.ToString()},
                                     {"title", n.title},
                                     {"text", n.text},
                                     {"smallIcon", n.smallIcon},
                                     {"largeIcon", n.largeIcon},
                                     {"style", NameOf(n.style)},
                                     {"delivered", n.delivered}});
  }
  return root;
}

// Throws (nlohmann's errors or std::invalid_argument) on anything that is not
// a schedule this class wrote.
void Decode(const std::string& text, std::vector<NotificationChannel>& channels,
            std::vector<ScheduledNotification>& notifications) {
  // Each field is fetched with at(), which throws when the key is absent, so a field added here as
  // required makes files saved earlier count as damaged. Extra keys are ignored. Entries are
  // appended as they are read, so after a throw the lists may be partly filled; Change clears
  // them.
  const ordered_json root = ordered_json::parse(text);
  if (!root.is_object()) throw std::invalid_argument("the top level is not a JSON object");
  for (const ordered_json& c : root.at("channels")) {
    NotificationChannel channel;
    channel.id = c.at("id").get<std::string>();
    channel.name = c.at("name").get<std::string>();
    channel.description = c.at("description").get<std::string>();
    channel.importance = ValueOf<NotificationImportance>(c.at("importance").get<std::string>());
    channel.enableLights = c.at("lights").get<bool>();
    channel.enableVibration = c.at("vibration").get<bool>();
    channel.canShowBadge = c.at("badge").get<bool>();
    channel.canBypassDnd = c.at("bypassDnd").get<bool>();
    channel.lockScreenVisibility = ValueOf<LockScreenVisibility>(c.at("lockScreen").get<std::string>());
    channels.push_back(std::move(channel));
  }
  for (const ordered_json& n : root.at("notifications")) {
    ScheduledNotification notification;
    notification.id = n.at("id").get<int>();
    notification.channelId = n.at("channel").get<std::string>();
    const std::string fire = n.at("fireTime").get<std::string>();
    std::optional<DateTime> at = DateTime::Parse(fire);
    // The text comes from DateTime::ToString in Encode, so that format and the one Parse accepts
    // must stay in step.
    if (!at)
      throw std::invalid_argument("notification " + std::to_string(notification.id) + ": fireTime \"" + fire +
                                  "\" is not a date-time");
    notification.fireTime = *at;
    notification.title = n.at("title").get<std::string>();
    notification.text = n.at("text").get<std::string>();
    notification.smallIcon = n.at("smallIcon").get<std::string>();
    notification.largeIcon = n.at("largeIcon").get<std::string>();
    notification.style = ValueOf<NotificationStyle>(n.at("style").get<std::string>());
    notification.delivered = n.at("delivered").get<bool>();
    notifications.push_back(std::move(notification));
  }
}

// The difference decides what Change does: Missing starts with empty lists, Failed leaves the file
// alone and gives up, Damaged moves it aside and starts afresh.
enum class ReadResult { Ok, Missing, Failed, Damaged };

ReadResult ReadFile(const fs::path& path, std::string& out, std::string& why) {
  // O_NONBLOCK: a FIFO at the path must not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    why = ErrnoText(errno);
    return ReadResult::Failed;
  }
  struct stat info {};
  // Checked on the open descriptor and not on the path, so the answer concerns the very file that
  // is read below.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<size_t>(info.st_size) > NotificationCenter::MaxFileBytes) {
    why = S_ISREG(info.st_mode) ? "larger than the schedule could be" : "not a regular file";
    ::close(fd);
    return ReadResult::Damaged;
  }
  out.clear();
  char buffer[16 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<size_t>(n));
      // The size is checked again while reading, as the file may grow after fstat.
      if (out.size() > NotificationCenter::MaxFileBytes) {
        why = "larger than the schedule could be";
        ::close(fd);
        return ReadResult::Damaged;
      }
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      why = ErrnoText(errno);
      ::close(fd);
      return ReadResult::Failed;
    }
  }
  ::close(fd);
  return ReadResult::Ok;
}

// The text goes to "<file>.tmp", is flushed, and is renamed over the file;
// the folder is flushed after. On failure the old file stays whole.
bool WriteFile(const fs::path& path, const std::string& text, std::string& why) {
  // In the same folder as the target, so the rename stays within one file system and swaps the
  // file in one step. The fixed name is enough because Change calls this while holding the lock.
  const fs::path tmp = WithSuffix(path, ".tmp");
  ::unlink(tmp.c_str());
  // O_EXCL insists on a new file, which is why a leftover from an interrupted run is unlinked
  // first.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = ErrnoText(errno);
    return false;
  }
  const char* data = text.data();
  size_t left = text.size();
  bool ok = true;
  // write may take only part of the data, so the loop moves on by what was accepted and repeats a
  // call broken off by a signal.
  while (ok && left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
    } else {
      data += n;
      left -= static_cast<size_t>(n);
    }
  }
  // Flushed before the rename; otherwise a crash could leave the new name in place without its
  // contents.
  ok = ok && ::fsync(fd) == 0;
  // errno is read here because the close below may change it.
  if (!ok) why = ErrnoText(errno);
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = ErrnoText(errno);
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    why = ErrnoText(errno);
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  // A bare file name has no parent, so the current folder is used. Flushing the folder makes the
  // rename itself last; a failure here is not reported, since the new file is already in place.
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// "<path>.damaged-yyyyMMdd-HHmmss", with a number added if that is taken.
fs::path AsideName(const fs::path& path) {
  const DateTime now = DateTime::Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second());
  const std::string base = path.native() + ".damaged-" + stamp;
  fs::path target = base;
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as taken too. A second file in
  // the same second, say 20300102-030405, gets "-2" at the end, the next "-3".
  for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);
  return target;
}

// An exclusive hold on "<file>.lock" for as long as it lives.
class FileLock {
 public:
  // The lock is on a separate file because WriteFile replaces the schedule: a hold on the old file
  // would not stop a program that opens the new one. flock belongs to each open, so a second
  // FileLock on the same path in this process waits as well. Callers must check held().
  explicit FileLock(const fs::path& file) {
    const fs::path lock = WithSuffix(file, ".lock");
    fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      why_ = "cannot open " + Quoted(lock) + ": " + ErrnoText(errno);
      return;
    }
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double>(NotificationCenter::LockWaitSeconds);
    // Tries without blocking every 20 ms, so the wait can end at LockWaitSeconds. Only a lock held
    // elsewhere or an interrupted call is tried again; other errors end it at once.
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if ((errno != EWOULDBLOCK && errno != EINTR) || Clock::now() > until) {
        why_ = errno == EWOULDBLOCK ? "another program holds " + Quoted(lock) : ErrnoText(errno);
        ::close(fd_);
        // Makes held() false and keeps the destructor from closing the descriptor a second time.
        fd_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets go of the hold
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return fd_ >= 0; }
  const std::string& why() const { return why_; }

 private:
  int fd_ = -1;
  std::string why_;
};

}  // namespace

NotificationCenter::NotificationCenter(fs::path file) : file_(std::move(file)) {}

// The lock covers the whole read, edit and write, so changes by two programs cannot overwrite each
// other. The edit must not call this class for the same file: the inner call would wait for the
// outer lock and fail. True means that nothing went wrong, not that something was written.
bool NotificationCenter::Change(const Edit& edit, std::string& error) const {
  FileLock lock(file_);
  if (!lock.held()) {
    error = "the notification schedule " + Quoted(file_) + " is not free: " + lock.why();
    return false;
  }
  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> notifications;
  std::string text, why;
  switch (ReadFile(file_, text, why)) {
    case ReadResult::Missing: break;
    case ReadResult::Failed:
      // Not proof of damage: left as it is, and not written over.
      error = "the notification schedule " + Quoted(file_) + " could not be read: " + why;
      return false;
    case ReadResult::Ok:
      try {
        Decode(text, channels, notifications);
        break;
      } catch (const std::exception& e) {
        why = e.what();
      }
      [[fallthrough]];
    case ReadResult::Damaged: {
      // Decode may have stopped halfway, and half a schedule must not reach the edit.
      channels.clear();
      notifications.clear();
      const fs::path aside = AsideName(file_);
      std::error_code ec;
      // If the move fails nothing is written, so the damaged contents stay where they are.
      fs::rename(file_, aside, ec);
      if (ec) {
        error = "the notification schedule " + Quoted(file_) + " is damaged (" + why +
                ") and could not be moved aside: " + ec.message();
        return false;
      }
      Log::Error("Notification schedule " + Quoted(file_) + " is damaged (" + why + "); moved it aside to " +
                 Quoted(aside) + " and started an empty one");
      break;
    }
  }
  // Nothing to write. If a damaged file was just moved aside, none takes its place until an edit
  // returns true, and the next read finds it missing and starts empty.
  if (!edit(channels, notifications)) return true;
  if (!WriteFile(file_, Encode(channels, notifications).dump(2) + "\n", why)) {
    error = "the notification schedule " + Quoted(file_) + " could not be written: " + why;
    return false;
  }
  return true;
}

bool NotificationCenter::RegisterChannel(const NotificationChannel& channel) {
  std::string error;
  // Adds the channel or replaces the one with the same id in its place, so notifications that name
  // it stay attached. Registering an equal channel again leaves the file unwritten.
  const bool ok = Change(
      [&](std::vector<NotificationChannel>& channels, std::vector<ScheduledNotification>&) {
        auto it = std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c.id == channel.id; });
        if (it == channels.end()) {
          channels.push_back(channel);
        } else if (*it == channel) {
          return false;
        } else {
          *it = channel;
        }
        return true;
      },
      error);
  if (!ok) Log::Error("Notifications: channel \"" + channel.id + "\" not registered: " + error);
  return ok;
}

bool NotificationCenter::DeleteChannel(const std::string& id) {
  std::string error;
  const bool ok = Change(
      [&](std::vector<NotificationChannel>& channels, std::vector<ScheduledNotification>& notifications) {
        const size_t before = channels.size() + notifications.size();
        std::erase_if(channels, [&](const NotificationChannel& c) { return c.id == id; });
        // Delivered notifications of the channel stay in the list; only those still waiting go
        // with it.
        std::erase_if(notifications, [&](const ScheduledNotification& n) { return n.channelId == id && !n.delivered; });
        // Both lists can only shrink here, so an equal total means nothing was removed. An unknown
        // id therefore writes nothing and still counts as success.
        return channels.size() + notifications.size() != before;
      },
      error);
  if (!ok) Log::Error("Notifications: channel \"" + id + "\" not deleted: " + error);
  return ok;
}

// Returns the new id, or 0 on failure. Any id or delivered mark set by the caller is replaced. The
// fire time is not checked, so one in the past is simply due at the next DeliverDue.
int NotificationCenter::Schedule(ScheduledNotification notification) {
  std::string error;
  int id = 0;
  const bool ok = Change(
      [&](std::vector<NotificationChannel>& channels, std::vector<ScheduledNotification>& notifications) {
        if (std::none_of(channels.begin(), channels.end(),
                         [&](const NotificationChannel& c) { return c.id == notification.channelId; })) {
          error = "there is no channel \"" + notification.channelId + "\"";
          return false;
        }
        // The new id is one above the highest in the file: 3 and 7 give 8, an empty list gives 1.
        // Numbers can therefore come back after the list is cleared.
        for (const ScheduledNotification& n : notifications) id = std::max(id, n.id);
        notification.id = ++id;
        notification.delivered = false;
        notifications.push_back(notification);
        return true;
      },
      error);
  // Both tests are needed: for an unknown channel the edit sets the error itself and returns
  // false, which Change reports as success.
  if (!ok || !error.empty()) {
    Log::Error("Notifications: \"" + notification.text + "\" not scheduled: " + error);
    return 0;
  }
  return id;
}

bool NotificationCenter::CancelAllScheduled() {
  std::string error;
  const bool ok = Change(
      [](std::vector<NotificationChannel>&, std::vector<ScheduledNotification>& notifications) {
        if (notifications.empty()) return false;
        // Clears the whole list, the delivered entries included; the channels stay.
        notifications.clear();
        return true;
      },
      error);
  if (!ok) Log::Error("Notifications: not cancelled: " + error);
  return ok;
}

// Returns a copy sorted by fire time, then id. On failure the list is empty, so pass `error` to
// tell that from an empty schedule; on success it is set to an empty text.
std::vector<ScheduledNotification> NotificationCenter::Notifications(std::string* error) const {
  std::vector<ScheduledNotification> out;
  std::string why;
  Change(
      [&](std::vector<NotificationChannel>&, std::vector<ScheduledNotification>& notifications) {
        out = notifications;
        return false;
      },
      why);
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return a.fireTime != b.fireTime ? a.fireTime < b.fireTime : a.id < b.id;
  });
  if (error) *error = why;
  return out;
}

std::vector<NotificationChannel> NotificationCenter::Channels(std::string* error) const {
  std::vector<NotificationChannel> out;
  std::string why;
  Change(
      [&](std::vector<NotificationChannel>& channels, std::vector<ScheduledNotification>&) {
        // Copied in file order, which is the order in which the channels were first registered.
        out = channels;
        return false;
      },
      why);
  if (error) *error = why;
  return out;
}

// Posting happens inside the edit, with the lock held, so another program cannot post the same
// notifications meanwhile. A slow `post` keeps the others waiting, and it must not call back into
// this schedule.
NotificationCenter::Delivery NotificationCenter::DeliverDue(DateTime now, const Poster& post) {
  Delivery delivery;
  std::string error;
  const bool ok = Change(
      [&](std::vector<NotificationChannel>& channels, std::vector<ScheduledNotification>& notifications) {
        // Pointers into `notifications`, so that setting `delivered` changes the list that gets
        // written; they hold as long as nothing is added or removed here.
        std::vector<ScheduledNotification*> due;
        for (ScheduledNotification& n : notifications) {
          if (!n.delivered && n.fireTime <= now) due.push_back(&n);
        }
        std::stable_sort(due.begin(), due.end(), [](const auto* a, const auto* b) {
          return a->fireTime != b->fireTime ? a->fireTime < b->fireTime : a->id < b->id;
        });
        for (ScheduledNotification* n : due) {
          auto channel = std::find_if(channels.begin(), channels.end(),
                                      [&](const NotificationChannel& c) { return c.id == n->channelId; });
          // Scheduling needs the channel and deleting it takes its notifications along.
          if (channel == channels.end()) continue;
          std::string why;
          // The first failure ends the round. With three due and the second refused, the first is
          // recorded as delivered, while the second and third stay due for the next call.
          if (!post(*n, *channel, why)) {
            delivery.error = why;
            break;
          }
          n->delivered = true;
          delivery.posted.push_back(*n);
        }
        // Nothing posted means no mark has changed, so the file is left as it was.
        return !delivery.posted.empty();
      },
      error);
  if (!ok) {
    // Posted but not recorded: say so, as they may come again on the next run.
    delivery.error = error + (delivery.posted.empty() ? "" : " (the ones posted may be posted again)");
  }
  return delivery;
}
