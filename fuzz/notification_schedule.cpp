// The notification schedule's file reading on any bytes: a file that is no
// schedule is moved aside whole and a fresh one starts; a schedule that reads
// takes a new notification, delivers what is due, and reads back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "engine/platform/NotificationCenter.h"

namespace fs = std::filesystem;

namespace {

// Every file in the folder but the schedule and its lock: the kept-aside copies.
std::string KeptAside(const fs::path& folder) {
  std::string kept;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("notifications.json.damaged-", 0) != 0) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    kept.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path folder = FuzzFolder::Path() / "schedule";
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  const fs::path file = folder / NotificationCenter::kFileName;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FuzzFolder::Write(file, bytes);

  NotificationCenter center(file);
  std::string error;
  const auto before = center.Notifications(&error);
  if (!error.empty()) std::abort();  // a plain file always reads, or is put aside
  const std::string kept = KeptAside(folder);
  // What was put aside is the file as it was, byte for byte.
  if (!kept.empty() && kept != bytes) std::abort();

  NotificationChannel channel;
  channel.id = "fuzz";
  if (!center.RegisterChannel(channel)) std::abort();
  ScheduledNotification notification;
  notification.channelId = "fuzz";
  notification.text = "fuzz";
  notification.fireTime = DateTime(2026, 3, 10, 23, 50, 0);
  if (center.Schedule(notification) == 0) std::abort();
  center.DeliverDue(DateTime(2026, 3, 11),
                    [](const ScheduledNotification&, const NotificationChannel&, std::string&) { return true; });

  const auto first = center.Notifications(&error);
  if (!error.empty()) std::abort();
  NotificationCenter again(file);
  if (again.Notifications(&error) != first || !error.empty()) std::abort();
  return 0;
}
