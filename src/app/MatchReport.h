#pragma once

#include <optional>
#include <string>

// One autopilot match as the program prints it: a single JSON line with the
// keys, in this order, match, mode, result, place, kills, deaths, gold,
// seconds and wall_seconds.
class MatchReport {
 public:
  int match = 0;             // 1 for the first match of the run
  std::string mode;          // "Raroza VI", "Survival" or "Dudire Dide"
  std::string result;        // "won", "lost", "ended" (no standings to tell) or "unfinished" (the time cap)
  std::optional<int> place;  // 1 first; null where the match gives none
  int kills = 0;             // opponents the user's character killed
  int deaths = 0;            // times the user's character died
  int gold = 0;              // gold the match earned, credited when the home screen next shows
  double seconds = 0.0;      // game seconds simulated from play start to the end
  double wallSeconds = 0.0;  // real seconds the match took on this machine

  std::string ToJsonLine() const;

  // The mode's name for a save's idMode; "mode <n>" for one outside the table.
  static std::string ModeName(int idMode);
};
