/*
 * Scans the source tree as text and fails when a file includes something its folder may not use.
 * ReadIncludes turns each include line into a record, Breaks judges one record at a time, and the
 * tables in GameDoors and Libraries hold what is allowed. Breaks looks only at the strings in the
 * record and never at the disk, which lets the second test feed it invented files. The first test
 * runs the same function over the real tree, so a changed rule should be matched by a row in the
 * second test's table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

// The walls between the source folders, read off the #include lines of src/.
// The README's architecture section tells the same rules in words.
namespace {

namespace fs = std::filesystem;

// Records are filled by position in braces, both in the scan and in the tests, so the order of
// these fields matters.
struct Include {
  std::string file;  // relative to src/
  int line = 0;
  bool angled = false;
  std::string path;
};

// The room a path under src/ belongs to: app, engine/<folder>, game/<folder>
// or game/content/<folder>.
std::string RoomOf(const std::string& path) {
  // Only folders are collected: the text after the last slash is the file name and is dropped. So
  // "engine/platform/sdl/SdlPlatform.cpp" gives "engine/platform",
  // "game/content/art/IconPainter.cpp" gives "game/content/art", and a bare "GUIManager.h" gives
  // an empty room.
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1) {
    parts.push_back(path.substr(start, slash - start));
  }
  if (parts.empty()) return "";
  if (parts[0] == "app") return "app";
  if (parts.size() < 2) return parts[0];
  if (parts[0] == "game" && parts[1] == "content" && parts.size() >= 3) return "game/content/" + parts[2];
  return parts[0] + "/" + parts[1];
}

// Searching backwards from position 0 can match only at the very start, so the rest of the string
// is not scanned.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Reads line by line without running the preprocessor, so an include inside an #if block counts
// whichever way the condition goes. One behind // is passed over, because the pattern allows only
// spaces before the hash.
std::vector<Include> ReadIncludes(const fs::path& src) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> all;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
      ++number;
      std::smatch m;
      if (!std::regex_search(text, m, kInclude)) continue;
      // The path is made relative to src/ and written with forward slashes on every platform,
      // which RoomOf and the prefix checks depend on. The match points into `text`, so its parts
      // are copied out here before the next line overwrites them.
      all.push_back({fs::relative(entry.path(), src).generic_string(), number, m[1] == "<", m[2]});
    }
  }
  return all;
}

// The game rooms each game room may include besides itself. One direction:
// data, services, the match core, art, models, figures, maps, ui, scenes. The
// match core (match, characters, ai) is one layer whose rooms know each other,
// except that the character code never knows the bots.
const std::map<std::string, std::set<std::string>>& GameDoors() {
  // A room does not list itself, since Breaks skips includes within one room. A new folder needs
  // an entry of its own and a place in the set of each room that may use it. Access does not pass
  // along: game/ui may include game/content/art, but not the models, figures or maps.
  static const std::map<std::string, std::set<std::string>> doors = {
      {"game/data", {}},
      {"game/services", {"game/data"}},
      {"game/match", {"game/data", "game/services", "game/characters", "game/ai"}},
      {"game/characters", {"game/data", "game/services", "game/match"}},
      {"game/ai", {"game/data", "game/services", "game/match", "game/characters"}},
      {"game/content/art", {"game/data"}},
      {"game/content/models", {"game/data", "game/characters", "game/content/art"}},
      {"game/content/figures", {"game/data", "game/characters", "game/content/art", "game/content/models"}},
      {"game/content/maps",
       {"game/data", "game/services", "game/match", "game/characters", "game/ai", "game/content/art",
        "game/content/models"}},
      {"game/ui", {"game/data", "game/services", "game/match", "game/characters", "game/ai", "game/content/art"}},
      {"game/content/scenes",
       {"game/data", "game/services", "game/match", "game/characters", "game/ai", "game/content/art",
        "game/content/models", "game/content/figures", "game/content/maps", "game/ui"}},
  };
  return doors;
}

// The outside libraries that carry the platform, and the one engine room each
// may be seen from.
struct Library {
  const char* name;
  std::regex path;
  // These are path prefixes, compared with the file's full path and not with its room, so they can
  // be narrower than a room: "engine/platform/sdl/" shuts out a file lying directly in
  // engine/platform. The closing slash keeps a folder with a longer name from matching.
  std::vector<std::string> rooms;
};

const std::vector<Library>& Libraries() {
  // Patterns are tied to the start of the include path, and those for SDL, Recast/Detour and stb
  // to its end as well. The optional folder lets both "SDL.h" and "SDL2/SDL_mixer.h" count as SDL.
  // A header that fits no pattern, such as "vector", is free to all.
  static const std::vector<Library> libraries = {
      {"SDL", std::regex(R"(^(SDL2/)?SDL[_.A-Za-z0-9]*\.h$)"), {"engine/platform/sdl/"}},
      {"GL/EGL", std::regex(R"(^(GLES[0-9]?|EGL|GL|KHR)/)"), {"engine/render/"}},
      {"Box2D", std::regex(R"(^box2d/)"), {"engine/physics/"}},
      {"Recast/Detour", std::regex(R"(^(recastnavigation/)?(Recast|Detour)[A-Za-z]*\.h$)"), {"engine/nav/"}},
      {"curl", std::regex(R"(^curl/)"), {"engine/platform/"}},
      {"sd-bus", std::regex(R"(^systemd/)"), {"engine/platform/"}},
      {"stb", std::regex(R"(^(stb/)?stb_[a-z_]+\.h$)"), {"engine/render/", "engine/ui/"}},
  };
  return libraries;
}

// A header others may include: not one of a folder's internal/ or gl/ parts.
bool IsPublicHeader(const std::string& file) {
  // The length test comes first because size() is unsigned, and subtracting 2 from a shorter name
  // would wrap round to a huge position.
  return file.size() > 2 && file.compare(file.size() - 2, 2, ".h") == 0 &&
         file.find("/internal/") == std::string::npos && file.find("/gl/") == std::string::npos;
}

// Every way `inc` breaks a wall, one message each.
std::vector<std::string> Breaks(const Include& inc) {
  std::vector<std::string> why;
  const std::string where = "src/" + inc.file + ":" + std::to_string(inc.line) + ": includes " +
                            (inc.angled ? "<" + inc.path + ">" : "\"" + inc.path + "\"") + ": ";
  const std::string from = RoomOf(inc.file);
  // Angled includes are checked against the libraries alone and leave here; the folder rules below
  // are for quoted ones.
  if (inc.angled) {
    for (const Library& lib : Libraries()) {
      if (!std::regex_search(inc.path, lib.path)) continue;
      const bool allowed = std::any_of(lib.rooms.begin(), lib.rooms.end(),
                                       [&](const std::string& room) { return StartsWith(inc.file, room); });
      // A wrong folder is reported first, and the header rule applies only where the folder is
      // right. With box2d, engine/physics/World.cpp and engine/physics/internal/PhysicsBody.h
      // pass, while engine/physics/Rigidbody.h is stopped, because whoever included it would get
      // box2d too.
      if (!allowed) {
        std::string rooms;
        for (const std::string& r : lib.rooms) rooms += (rooms.empty() ? "src/" : " or src/") + r;
        why.push_back(where + lib.name + " is seen only from " + rooms);
      } else if (IsPublicHeader(inc.file)) {
        why.push_back(where + "a public engine header hands out the engine's own types; " + lib.name +
                      " belongs in a .cpp or a header under internal/ or gl/");
      }
    }
    return why;
  }
  const std::string to = RoomOf(inc.path);
  // Without a known top folder there is no room to compare, so this is the one message given. It
  // also catches a neighbour included by its bare name, even from the same folder.
  if (!StartsWith(inc.path, "engine/") && !StartsWith(inc.path, "game/") && !StartsWith(inc.path, "app/")) {
    why.push_back(where + "a quoted include names its file from src/ (engine/, game/ or app/)");
    return why;
  }
  if (StartsWith(from, "engine/") && !StartsWith(to, "engine/")) {
    why.push_back(where + "the engine knows nothing of the game or the program");
  }
  // Files in app match none of the checks from here on, so they may include any room of the engine
  // or the game.
  if (StartsWith(from, "game/") && to == "app") why.push_back(where + "the game knows nothing of the program");
  if (from == "game/data" && StartsWith(to, "engine/") && to != "engine/core") {
    why.push_back(where + "game/data uses only engine/core of the engine");
  }
  // Steps within one room pass without a lookup, and includes from the game into the engine never
  // get here; only game/data is limited there, just above.
  if (StartsWith(from, "game/") && StartsWith(to, "game/") && to != from) {
    const auto& doors = GameDoors();
    const auto own = doors.find(from);
    // A room missing from the table is an error in itself, even when it includes something as
    // widely open as game/data. This way a new folder cannot go unchecked until someone decides on
    // its doors.
    if (own == doors.end()) {
      why.push_back(where + from + " is a folder the include rules do not know yet: give it its doors");
    } else if (!own->second.count(to)) {
      why.push_back(where + from + " may not include " + to);
    }
  }
  return why;
}

TEST(IncludeRules, EveryIncludeKeepsToTheWalls) {
  const fs::path src = fs::path(ZANDORO_SOURCE_DIR) / "src";
  const std::vector<Include> includes = ReadIncludes(src);
  // A scan that found next to nothing would leave the report empty and pass, so the test stops
  // here unless there is a believable number of includes.
  ASSERT_GT(includes.size(), 1000u) << "the scan found too few includes under " << src;
  std::string report;
  for (const Include& inc : includes) {
    // Messages are gathered and shown together, so a single run lists every break in the tree.
    for (const std::string& why : Breaks(inc)) report += why + "\n";
  }
  EXPECT_TRUE(report.empty()) << report;
}

// The rules themselves, on made-up lines: each forbidden kind is caught and
// the ordinary kinds pass.
TEST(IncludeRules, TheRulesCatchEachKindOfBreak) {
  struct Case {
    const char* file;
    bool angled;
    const char* path;
    bool broken;
  };
  // None of these files has to exist. Most forbidden rows have an allowed neighbour that differs
  // in one respect, such as a .cpp against a public header, or the same two rooms with the
  // direction turned round, so a rule that is too strict fails as surely as one that is too loose.
  const Case cases[] = {
      {"engine/core/Scene.cpp", false, "game/match/GameManager.h", true},
      {"engine/render/Renderer.cpp", false, "app/Autopilot.h", true},
      {"engine/render/Renderer.cpp", true, "GLES3/gl3.h", false},
      {"engine/physics/World.cpp", true, "box2d/box2d.h", false},
      {"engine/physics/internal/PhysicsBody.h", true, "box2d/box2d.h", false},
      {"engine/physics/Rigidbody.h", true, "box2d/box2d.h", true},
      {"engine/render/gl/GlProgram.h", true, "GLES3/gl3.h", false},
      {"engine/render/Camera.h", true, "GLES3/gl3.h", true},
      {"engine/nav/NavCrowd.cpp", true, "DetourCrowd.h", false},
      {"engine/platform/sdl/SdlPlatform.cpp", true, "SDL.h", false},
      {"engine/platform/Other.cpp", true, "SDL2/SDL_mixer.h", true},
      {"game/match/GameManager.cpp", true, "SDL.h", true},
      {"game/ui/FormGamePlay.cpp", true, "GLES3/gl3.h", true},
      {"game/characters/CharacterBase.cpp", true, "box2d/b2_math.h", true},
      {"game/ai/Leader.cpp", true, "DetourNavMeshQuery.h", true},
      {"game/services/RemoteConfig.cpp", true, "curl/curl.h", true},
      {"engine/platform/DesktopNotifications.cpp", true, "systemd/sd-bus.h", false},
      {"engine/platform/DesktopNotifications.h", true, "systemd/sd-bus.h", true},
      {"game/services/MobileNotificationManager.cpp", true, "systemd/sd-bus.h", true},
      {"game/content/art/IconPainter.cpp", true, "stb_truetype.h", true},
      {"game/match/GameManager.cpp", true, "vector", false},
      {"game/data/DataLoader.cpp", false, "engine/core/Log.h", false},
      {"game/data/DataLoader.cpp", false, "engine/platform/PrefsStore.h", true},
      {"game/data/GameSave.cpp", false, "game/match/GameManager.h", true},
      {"game/characters/CharacterBase.cpp", false, "game/ai/Leader.h", true},
      {"game/characters/CharacterBase.cpp", false, "game/match/GameManager.h", false},
      {"game/match/GameManager.cpp", false, "game/ui/GUIManager.h", true},
      {"game/ai/Leader.cpp", false, "game/content/scenes/GameContent.h", true},
      {"game/ui/GUIManager.cpp", false, "game/match/GameManager.h", false},
      {"game/ui/GUIManager.cpp", false, "game/content/art/GameSounds.h", false},
      {"game/content/art/GameSounds.cpp", false, "game/ui/GUIManager.h", true},
      {"game/content/models/ModelKit.cpp", false, "game/content/maps/MapInfo.h", true},
      {"game/content/scenes/GameContent.cpp", false, "game/ui/GUIManager.h", false},
      {"game/newroom/Thing.cpp", false, "game/data/GameSave.h", true},
      {"game/ui/GUIManager.cpp", false, "app/Autopilot.h", true},
      {"game/ui/GUIManager.cpp", false, "GUIManager.h", true},
      {"app/main.cpp", false, "game/content/scenes/GameContent.h", false},
  };
  for (const Case& c : cases) {
    // The 1 stands in for the line number, which only appears in the message text.
    const std::vector<std::string> why = Breaks({c.file, 1, c.angled, c.path});
    // Only whether a rule fired is compared, not which one; the first message is printed to show
    // why an allowed row was refused.
    EXPECT_EQ(!why.empty(), c.broken) << c.file << " including " << c.path
                                      << (why.empty() ? std::string() : ": " + why.front());
  }
}

}  // namespace
