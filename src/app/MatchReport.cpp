/*
 * Turns one match's figures into a single JSON line, its keys in the order they are assigned
 * below, because ordered_json does not sort them.
 */
#include "app/MatchReport.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace {

// Milliseconds are plenty, and keep a seeded run's lines byte for byte alike.
double Rounded(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

}  // namespace

std::string MatchReport::ToJsonLine() const {
  nlohmann::ordered_json line;
  line["match"] = match;
  line["mode"] = mode;
  if (day) line["day"] = *day;
  line["result"] = result;
  // An empty place, best or zone is still written, as null, while an empty day, revives, upgrades
  // or ability leaves its key out.
  line["place"] = place ? nlohmann::ordered_json(*place) : nlohmann::ordered_json(nullptr);
  line["kills"] = kills;
  line["deaths"] = deaths;
  line["gold"] = gold;
  line["x3"] = x3;
  line["credited"] = credited;
  line["exp"] = exp;
  line["rank"] = rank;
  line["best"] = best ? nlohmann::ordered_json(*best) : nlohmann::ordered_json(nullptr);
  line["zone"] = zone ? nlohmann::ordered_json(*zone) : nlohmann::ordered_json(nullptr);
  if (revives) line["revives"] = *revives;
  if (upgrades) line["upgrades"] = *upgrades;
  if (ability) line["ability"] = *ability;
  if (!bought.empty()) line["bought"] = bought;
  line["seconds"] = Rounded(seconds);
  line["wall_seconds"] = Rounded(wallSeconds);
  // Without an indent, dump() puts everything on one line; it throws if a string is not valid
  // UTF-8.
  return line.dump();
}

std::string MatchReport::ModeName(int idMode) {
  switch (idMode) {
    case 0: return "Raroza VI";
    case 1: return "Survival";
    case 2: return "Dudire Dide";
    default: return "mode " + std::to_string(idMode);
  }
}
