/*
 * Runs the map loader and the navigation check over the shipped map files, first as they are and
 * then with small edits that must be refused. An edited map starts as shipped JSON, is changed in
 * memory, goes back to text, and passes through Parse and then Check; the test compares the
 * message of the MapLoader::Error that comes out. Reachability is tested apart from Check, on a
 * map that Check has already accepted. The expected messages quote names, indices and counts from
 * the shipped files, so editing those maps can mean editing these tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "game/content/MapLoader.h"
#include "game/content/MapNavigation.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(ZANDORO_SOURCE_DIR) / "assets";
const char* const kMaps[] = {"FormGamePlay_0", "FormGamePlay_1", "FormGamePlay_2", "FormZombieCity",
                             "FormTutorial"};

// Dumps the document to text first, so an edited map takes the same parsing path as a file. An
// empty result means both stages passed; an exception of another type is not caught and fails the
// test.
std::string ErrorOf(const nlohmann::json& doc, const std::string& label = "maps/X.json",
                    const MapRules& rules = {}) {
  try {
    MapLoader::Check(MapLoader::Parse(doc.dump(), label), label, rules);
  } catch (const MapLoader::Error& e) {
    return e.what();
  }
  return "";
}

// Each call reads the file again, so one case's edits cannot leak into the next.
nlohmann::json ShippedJson(const std::string& name) {
  std::ifstream in(kAssets / "maps" / (name + ".json"));
  return nlohmann::json::parse(in);
}

}  // namespace

TEST(MapLoader, ShippedMapsPassEveryRule) {
  for (const char* name : kMaps) {
    SCOPED_TRACE(name);
    // Declared outside the assertion because the macro runs its statement in a block of its own,
    // and the checks below still need the map.
    MapData map;
    ASSERT_NO_THROW(map = MapLoader::Load(kAssets, name));
    EXPECT_EQ(map.name, name);
    EXPECT_EQ(map.kind, MapLoader::KindFor(name));
    EXPECT_NO_THROW(MapNavigation::CheckReachable(map, name));
  }
}

TEST(MapLoader, NodeInsideABuildingIsNamed) {
  auto doc = ShippedJson("FormZombieCity");
  // Replaces the whole entry, so the name is given again for the message to quote. Taking the
  // position from the building's centre keeps the node inside it even if the building is moved.
  doc["nodes_Player"][3]["node_Zombie"][1] = {{"name", "z_3_1"}, {"pos", doc["buildings"][12]["center"]}};
  EXPECT_EQ(ErrorOf(doc, "maps/FormZombieCity.json"),
            "maps/FormZombieCity.json: node_Zombie \"z_3_1\" of group 3: inside building 12");
  doc = ShippedJson("FormGamePlay_0");
  doc["nodes_Player"][1]["node_Zombie"][0]["pos"] = doc["buildings"][5]["center"];
  EXPECT_EQ(ErrorOf(doc), "maps/X.json: node_Zombie \"z_1_0\" of group 1: inside building 5");
}

TEST(MapLoader, WalledInNodeCannotBeReached) {
  auto doc = ShippedJson("FormGamePlay_0");
  std::vector<float> p = doc["nodes_MoveAI"][5]["pos"];
  const float x = p[0], z = p[1];
  // The four walls form a closed pen around the node. The north one spans x-3.5 to x+3.5 and z+2.5
  // to z+3.5; the east one spans x+2.5 to x+3.5 and z-2.5 to z+2.5, so they meet at the corner
  // without a gap. The node keeps 2.5 units of free space on each side.
  auto wall = [&](const char* name, float cx, float cz, float sx, float sz) {
    doc["walls"].push_back({{"name", name}, {"center", {cx, cz}}, {"size", {sx, sz}}, {"height", 2}});
  };
  wall("pen_n", x, z + 3, 7, 1);
  wall("pen_s", x, z - 3, 7, 1);
  wall("pen_e", x + 3, z, 1, 5);
  wall("pen_w", x - 3, z, 1, 5);
  MapData map = MapLoader::Parse(doc.dump(), "maps/FormGamePlay_0.json");
  // Must pass, which proves that the error below comes from the reachability search and not from a
  // node touching a wall.
  ASSERT_NO_THROW(MapLoader::Check(map, "maps/FormGamePlay_0.json"));
  try {
    MapNavigation::CheckReachable(map, "maps/FormGamePlay_0.json");
    FAIL() << "the walled-in node passed";
  } catch (const MapLoader::Error& e) {
    EXPECT_STREQ(e.what(),
                 "maps/FormGamePlay_0.json: nodes_MoveAI \"m_5\": cannot reach nodes_MoveAI \"m_0\" "
                 "on the navigation mesh");
  }
}

TEST(MapLoader, BrokenRulesAreNamed) {
  using Edit = std::function<void(nlohmann::json&)>;
  struct Case {
    const char* map;
    Edit edit;
    std::string message;
  };
  // The counts rest on the shipped files: removing one of FormGamePlay_1's groups must leave 3, so
  // that file has to hold exactly 4. The minimum also differs by map, with 4 groups here and 6 in
  // FormZombieCity.
  const Case cases[] = {
      {"FormGamePlay_1", [](auto& d) { d["nodes_Player"].erase(3); },
       "nodes_Player: has 3 groups, needs at least 4"},
      {"FormGamePlay_1", [](auto& d) { d["nodes_Player"][2]["node_Zombie"].erase(0); },
       "group 2: has 9 node_Zombie positions (one per bot), needs at least 10"},
      {"FormGamePlay_2", [](auto& d) { d["nodes_MoveAI"] = nlohmann::json::array(); },
       "nodes_MoveAI: has 0 roaming nodes, needs at least 16"},
      {"FormGamePlay_0", [](auto& d) { d["nodes_StartGame"][0]["pos"] = {48, 0}; },
       "nodes_StartGame \"s_0\": off the ground"},
      {"FormGamePlay_0", [](auto& d) { d["nodes_StartGame"][1]["name"] = "s_0"; },
       "nodes_StartGame \"s_0\": name used twice"},
      {"FormZombieCity", [](auto& d) { d["nodes_Player"][0]["node_Zombie"][0]["name"] = "other"; },
       "does not carry its name"},
      {"FormZombieCity", [](auto& d) { d["nodes_Player"].erase(5); },
       "nodes_Player: has 5 groups, needs at least 6"},
      {"FormZombieCity",
       [](auto& d) {
         while (d["nodes_StartGame"].size() > 10) d["nodes_StartGame"].erase(d["nodes_StartGame"].size() - 1);
       },
       "nodes_StartGame: has 10 start nodes, needs at least 14"},
      {"FormTutorial", [](auto& d) { d.erase("tutorial"); }, "map: a tutorial map needs \"tutorial\""},
      {"FormTutorial", [](auto& d) { d["kind"] = "arena"; },
       "kind: is \"arena\", FormTutorial must be \"tutorial\""},
      {"FormGamePlay_0", [](auto& d) { d["buildings"][2].erase("size"); }, "building 2: missing \"size\""},
      {"FormGamePlay_0", [](auto& d) { d["buildings"][2]["color"] = "red"; },
       "building 2: \"color\" must be a colour \"#rrggbb\""},
  };
  for (const Case& c : cases) {
    auto doc = ShippedJson(c.map);
    c.edit(doc);
    std::string got = ErrorOf(doc);
    SCOPED_TRACE(c.message);
    EXPECT_NE(got.find(c.message), std::string::npos) << got;
    // A reverse search from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(got.rfind("maps/X.json: ", 0), 0u) << got;
  }
  MapRules strict;
  // A demand this high makes a shipped map fail. The two searches below go around the number of
  // nodes found, which is left open.
  strict.rebirthCandidates = 100;
  std::string far = ErrorOf(ShippedJson("FormZombieCity"), "maps/X.json", strict);
  EXPECT_NE(far.find("node_Player \"p_0\" of group 0: has "), std::string::npos) << far;
  EXPECT_NE(far.find(" start nodes between 20 and 50 units away, needs 100"), std::string::npos) << far;
  try {
    MapLoader::Parse("{ not json", "maps/Bad.json");
    FAIL();
  } catch (const MapLoader::Error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("maps/Bad.json: not valid JSON", 0), 0u) << e.what();
  }
  // A map without a file has to give the loader's own error type; an exception of another type
  // would fail here.
  EXPECT_THROW(MapLoader::Load(kAssets, "FormNowhere"), MapLoader::Error);
}
