#pragma once

#include <optional>
#include <string>
#include <vector>

// One autopilot match (or the tutorial) as the program prints it: a single
// JSON line with the keys, in this order, match, mode, day (Dudire Dide
// only), result, place, kills, deaths, gold, x3, credited, exp, rank, best,
// zone, then only where the mode has them revives, upgrades and ability, then
// bought when the shops sold something before the match, then seconds and
// wall_seconds.
class MatchReport {
 public:
  int match = 0;           // 1 for the first match of the run, 0 for the tutorial
  std::string mode;        // "Raroza VI", "Survival", "Dudire Dide" or "Tutorial"
  std::optional<int> day;  // Dudire Dide: the day played (1 first); left out of other lines
  std::string
      result;  // "won", "lost", "ended" (no standings to tell), "unfinished" (the time cap), "completed" (the tutorial)
  std::optional<int> place;  // 1 first; null where the match gives none
  int kills = 0;             // opponents the user's character killed
  int deaths = 0;            // times the user's character died
  int gold = 0;              // gold the match earned, credited when the home screen next shows
  bool x3 = false;           // the triple-gold video was watched on the end screen
  int credited = 0;          // gold the home screen paid in after the match
  int exp = 0;               // the save's experience and rank after the match
  int rank = 0;
  std::optional<int> best;  // the mode's best: Raroza VI kills, Survival place on the zone
  std::optional<int> zone;  // Survival: the zone now played (1 first)
  // Survival and Dudire Dide: the answer to each revive offer, in order:
  // "gold", "video", "declined" (or "timeout" when it was let run out).
  std::optional<std::vector<std::string>> revives;
  // Dudire Dide: the upgrades bought on the day screen before the day, as
  // "MoveSpeed 2" (the property and its new level), and the ability taken
  // for the day ("None" when declined or not offered).
  std::optional<std::vector<std::string>> upgrades;
  std::optional<std::string> ability;
  // What was obtained on the home screen before this match: "weapon Axe" and
  // "skin Cap" bought, "offer Party" watched for;
  // left out when nothing was.
  std::vector<std::string> bought;
  double seconds = 0.0;      // game seconds simulated from play start to the end
  double wallSeconds = 0.0;  // real seconds the match took on this machine

  std::string ToJsonLine() const;

  // The mode's name for a save's idMode; "mode <n>" for one outside the table.
  static std::string ModeName(int idMode);
};
