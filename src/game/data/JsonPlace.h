#pragma once

#include <string>

// Where in a JSON text the parser gave up, as a path of keys and indices
// ("listWeapon[3].damagePrefab.speed"), so that a failure the parser reports
// without a place (a number too large for a double, 1e400) can still name
// the entry. Empty when it fails at the top or the text parses.
class JsonPlace {
 public:
  static std::string WhereParsingStops(const std::string& text, bool ignoreComments);
  // The first part of a path ("listWeapon[3]") and the rest ("damagePrefab.speed");
  // a path that starts with a plain key has no entry.
  static void Split(const std::string& path, std::string& entry, std::string& field);
};
