#pragma once

#include <cstdio>
#include <filesystem>

#include "engine/core/DateTime.h"

// The two commands a desktop needs for the game's reminders, on the schedule
// in the data folder: `--notifications` lists it, `--deliver-due` (run by a
// user timer) shows each due reminder once through the desktop's
// notification service. Each returns the program's exit code.
class NotificationCommands {
 public:
  // One line per notification by fire time: when, whether delivered, due or
  // still waiting at `now`, its title and text. 1 (the reason on `err`)
  // when the schedule cannot be read.
  static int List(const std::filesystem::path& dataFolder, DateTime now, std::FILE* out, std::FILE* err);
  // Posts what is due at `now`, one line on `out` for each. 1 with a
  // one-line error on `err` when there is no session bus or no notification
  // service (nothing is marked delivered then) or the schedule cannot be changed.
  static int DeliverDue(const std::filesystem::path& dataFolder, DateTime now, std::FILE* out, std::FILE* err);
};
