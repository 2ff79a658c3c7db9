#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "game/content/maps/MapData.h"
#include "game/content/maps/MapRules.h"

// Reads a map file and checks the rules the match code relies on without
// checking them itself: node counts, distances, names, and that every node
// stands on open ground. A broken rule throws MapLoader::Error whose text
// names the file, the entry and the rule, e.g.
//   maps/FormZombieCity.json: node_Zombie "z_3_1" of group 3: inside building 12
class MapLoader {
 public:
  using Rules = MapRules;

  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // Reads <assetsFolder>/maps/<name>.json and checks it.
  static MapData Load(const std::filesystem::path& assetsFolder, const std::string& name, const Rules& rules = {});
  // Reads and checks one file; messages call it "maps/<file name>".
  static MapData LoadFile(const std::filesystem::path& file, const Rules& rules = {});
  // The same on text already read; `label` starts every message.
  static MapData Parse(const std::string& text, const std::string& label);
  static void Check(const MapData& map, const std::string& label, const Rules& rules = {});

  // Every node stands on the navmesh (`onMesh`: a polygon under it, not
  // just one near enough to snap to) and reaches the first roaming node (so
  // every node reaches every other) by `hasPath`, which answers for a
  // complete path. The tutorial's gates must be reachable from the user's
  // start as well.
  using PointQuery = std::function<bool(const Vector2& at)>;
  using PathQuery = std::function<bool(const Vector2& from, const Vector2& to)>;
  static void CheckReachable(const MapData& map, const std::string& label, const PointQuery& onMesh,
                             const PathQuery& hasPath);

  // The map kind a scene name needs: FormZombieCity, FormTutorial, the rest arenas.
  static MapData::Kind KindFor(const std::string& sceneName);
  // Inside the box grown by `margin` on every side (the box turned by its yaw).
  static bool Inside(const MapData::Box& box, const Vector2& p, float margin = 0.0f);
};
