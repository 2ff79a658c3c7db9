/*
 * Finds where a JSON text stops parsing, as a path such as "a[1].b", and splits such a path at its
 * first array element. The parser's callback keeps a stack of the open objects and arrays, and an
 * exception leaves that stack at the point of failure.
 */
#include "game/data/JsonPlace.h"

#include <vector>

#include <nlohmann/json.hpp>

namespace {

// One open object or array: its key being read, or the index of the element.
struct Level {
  bool array = false;
  size_t index = 0;
  std::string key;
};

// An object whose first key has not been read adds nothing.
std::string PathOf(const std::vector<Level>& levels) {
  std::string path;
  for (const Level& level : levels) {
    if (level.array) {
      path += '[';
      path += std::to_string(level.index);
      path += ']';
    } else if (!level.key.empty()) {
      if (!path.empty()) path += '.';
      path += level.key;
    }
  }
  return path;
}

}  // namespace

std::string JsonPlace::WhereParsingStops(const std::string& text, bool ignoreComments) {
  using json = nlohmann::json;
  std::vector<Level> levels;
  // A finished value takes a place in the array around it.
  auto taken = [&levels] {
    if (!levels.empty() && levels.back().array) ++levels.back().index;
  };
  json::parser_callback_t track = [&](int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start: levels.push_back({false, 0, {}}); break;
      case json::parse_event_t::array_start: levels.push_back({true, 0, {}}); break;
      case json::parse_event_t::key:
        // The key stays after its value ends, so a missing comma is reported at the value before
        // it.
        if (!levels.empty()) levels.back().key = parsed.get<std::string>();
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        if (!levels.empty()) levels.pop_back();
        // Counted after the pop, so the closed container advances its parent's index.
        taken();
        break;
      case json::parse_event_t::value: taken(); break;
    }
    // Kept, or the parser would stop telling what is inside.
    return true;
  };
  try {
    const json parsed = json::parse(text, track, true, ignoreComments);
    (void)parsed;
  } catch (const json::exception&) {
    return PathOf(levels);
  }
  // Empty means the text parsed, but a failure outside any container also gives an empty path.
  return {};
}

void JsonPlace::Split(const std::string& path, std::string& entry, std::string& field) {
  entry.clear();
  field = path;
  const size_t bracket = path.find('[');
  const size_t dot = path.find('.');
  // With no bracket, or a dot before it as in "a.b[1]", the whole path stays in field.
  // "list[2].name" gives "list[2]" and "name".
  if (bracket == std::string::npos || (dot != std::string::npos && dot < bracket)) return;
  const size_t close = path.find(']', bracket);
  if (close == std::string::npos) return;
  entry = path.substr(0, close + 1);
  field = path.substr(close + 1);
  if (!field.empty() && field[0] == '.') field.erase(0, 1);
}
