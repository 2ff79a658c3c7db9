/*
 * Tests reading, checking and navigating of map files, mostly by breaking shipped maps on purpose.
 * A test takes a shipped file as JSON, edits one entry, turns it back into text and sends it
 * through MapLoader::Parse and then MapLoader::Check, whose error text is compared with the
 * expected one. Reachability is a separate, later step in MapNavigation, since it needs a
 * navigation mesh and so a map whose numbers are already acceptable. Other tests confirm that the
 * shipped maps pass as they are, that tall buildings do not hide the user, and that an odd but
 * valid map still builds and runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "game/content/maps/MapLoader.h"
#include "game/content/maps/MapNavigation.h"
#include "game/content/maps/MapSceneBuilder.h"
#include "support/HeadlessEngine.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(ZANDORO_SOURCE_DIR) / "assets";
const char* const kMaps[] = {"FormGamePlay_0", "FormGamePlay_1", "FormGamePlay_2", "FormZombieCity", "FormTutorial"};

// Returns the message of the first rule that stops the map, or an empty text when it passes. Only
// MapLoader::Error is caught, so an exception of another type leaking out of the loader fails the
// test instead of passing as a message. The label is what the messages start with, and need not
// match a real file.
std::string ErrorOf(const nlohmann::json& doc, const std::string& label = "maps/X.json", const MapRules& rules = {}) {
  try {
    MapLoader::Check(MapLoader::Parse(doc.dump(), label), label, rules);
  } catch (const MapLoader::Error& e) {
    return e.what();
  }
  return "";
}

nlohmann::json ShippedJson(const std::string& name) {
  std::ifstream in(kAssets / "maps" / (name + ".json"));
  // Each call parses the file afresh, so a test can edit its document without affecting the next
  // case. A missing file makes the parser throw.
  return nlohmann::json::parse(in);
}

}  // namespace

TEST(MapLoader, ShippedMapsPassEveryRule) {
  for (const char* name : kMaps) {
    SCOPED_TRACE(name);
    MapData map;
    ASSERT_NO_THROW(map = MapLoader::Load(kAssets, name));
    EXPECT_EQ(map.name, name);
    EXPECT_EQ(map.kind, MapLoader::KindFor(name));
    // Comes after loading because it builds a navigation mesh from the map and looks for paths on
    // it.
    EXPECT_NO_THROW(MapNavigation::CheckReachable(map, name));
  }
}

// The camera looks down at the user from behind (from -z) at a slant. A
// building that can cover a whole character standing behind it must be one
// that fades (layer 13). Taken at a steep 60 degrees, so a lower camera only
// hides more.
TEST(MapLoader, ShippedMapsLetTheCameraSeeTheUser) {
  // The tangent of 60 degrees is about 1.73, so a sight line rises 1.73 for every unit it runs
  // toward the camera.
  const float slope = std::tan(glm::radians(60.0f));
  const float head = 2.0f, radius = 0.5f;
  for (const char* name : kMaps) {
    SCOPED_TRACE(name);
    const MapData map = MapLoader::Load(kAssets, name);
    std::unique_ptr<NavMeshData> mesh = NavMeshBuilder::Build(MapNavigation::Input(map));
    ASSERT_TRUE(mesh);
    // Any spot joined to the first roaming node counts as part of the walkable map.
    const Vector2 hub = map.nodes_MoveAI.front().pos;
    std::vector<Vector3> corners;
    // Tells whether a character could really stand at p: a body's radius away from the ground's
    // edge, buildings and walls, and with a complete path to the hub. The path query comes last
    // because it costs the most. Vector2's y holds the world's z throughout.
    auto open = [&](Vector2 p) {
      if (std::fabs(p.x) > map.groundSize.x / 2 - radius || std::fabs(p.y) > map.groundSize.y / 2 - radius)
        return false;
      for (const auto& b : map.buildings)
        if (MapLoader::Inside(b.box, p, radius)) return false;
      for (const auto& w : map.walls)
        if (MapLoader::Inside(w.box, p, radius)) return false;
      return mesh->CalculatePath({p.x, 0, p.y}, {hub.x, 0, hub.y}, corners) == NavMeshPathStatus::Complete;
    };
    int hidden = 0;
    for (size_t i = 0; i < map.buildings.size(); ++i) {
      const auto& b = map.buildings[i];
      if (b.seeThrough) continue;
      // Toward the camera the sight line climbs `slope` per unit: the building
      // covers the head when the line enters it below its top.
      const float reach = (b.height - head) / slope;
      if (reach <= 0) continue;
      // Half the diagonal encloses the box at any yaw. A 6 by 8 box with a reach of 2.3 gives 5 +
      // 2.3 + 1 = 8.3 to search on each side of the centre.
      const float r = glm::length(b.box.size) / 2 + reach + 1;
      for (float x = b.box.center.x - r; x <= b.box.center.x + r; x += 0.5f)
        for (float z = b.box.center.y - r; z <= b.box.center.y + r; z += 0.5f) {
          const Vector2 p{x, z};
          bool covered = false;
          // Walks from p toward the camera, along -z, in steps of 0.05 until it enters the box or
          // runs out of reach. Points inside the building also count as covered here, and open()
          // then rejects them.
          for (float t = 0; t < reach && !covered; t += 0.05f) covered = MapLoader::Inside(b.box, p - Vector2(0, t));
          if (covered && open(p)) {
            ADD_FAILURE() << "building " << i << " (height " << b.height << ") hides the user at (" << x << ", " << z
                          << ") but does not fade";
            // The fourth hidden spot ends the whole test, which keeps one badly placed building
            // from flooding the output.
            if (++hidden > 3) return;
          }
        }
    }
  }
}

TEST(MapLoader, NodeInsideABuildingIsNamed) {
  auto doc = ShippedJson("FormZombieCity");
  // Puts a new node, named as its place in the group demands, at the very centre of building 12.
  // The name has to fit, or the naming rule could be reported instead of the position.
  doc["nodes_Player"][3]["node_Zombie"][1] = {{"name", "z_3_1"}, {"pos", doc["buildings"][12]["center"]}};
  EXPECT_EQ(ErrorOf(doc, "maps/FormZombieCity.json"),
            "maps/FormZombieCity.json: node_Zombie \"z_3_1\" of group 3: inside building 12");
  doc = ShippedJson("FormGamePlay_0");
  // Here the shipped node keeps its name and only moves, and the default label shows that the
  // prefix comes from the label and not from the map's name.
  doc["nodes_Player"][1]["node_Zombie"][0]["pos"] = doc["buildings"][5]["center"];
  EXPECT_EQ(ErrorOf(doc), "maps/X.json: node_Zombie \"z_1_0\" of group 1: inside building 5");
}

TEST(MapLoader, WalledInNodeCannotBeReached) {
  auto doc = ShippedJson("FormGamePlay_0");
  // A roaming node with no other node near enough to fall inside the pen.
  auto near = [&doc](float x, float z) {
    auto close = [x, z](const nlohmann::json& n) {
      std::vector<float> q = n["pos"];
      // Tests a square reaching 4.5 each way. The larger pen below reaches 3 + 0.5 = 3.5 from the
      // node, so this leaves 1 to spare.
      return std::abs(q[0] - x) < 4.5f && std::abs(q[1] - z) < 4.5f;
    };
    int count = 0;
    for (const auto& n : doc["nodes_MoveAI"]) count += close(n);
    for (const auto& n : doc["nodes_StartGame"]) count += close(n);
    for (const auto& n : doc["energy"]) count += close(n);
    for (const auto& g : doc["nodes_Player"]) {
      count += close(g["node_Player"]);
      for (const auto& n : g["node_Zombie"]) count += close(n);
    }
    // The candidate is in the list as well and counts itself once, so only a count above 1 means
    // company.
    return count > 1;
  };
  // Starts at 1 because node 0 is the one the others must reach, and its name appears in the
  // expected message.
  size_t penned = 1;
  std::vector<float> p;
  for (; penned < doc["nodes_MoveAI"].size(); ++penned) {
    p = doc["nodes_MoveAI"][penned]["pos"].get<std::vector<float>>();
    if (!near(p[0], p[1])) break;
  }
  ASSERT_LT(penned, doc["nodes_MoveAI"].size()) << "no roaming node stands alone";
  const std::string name = doc["nodes_MoveAI"][penned]["name"];
  const std::string first = doc["nodes_MoveAI"][0]["name"];
  const float x = p[0], z = p[1];
  // A pen big enough to keep its own bit of mesh, cut off from the rest; and
  // a pocket of thin walls, 2.6 inside, that the mesh build drops, with the
  // node just clear of one wall: a path query would start from the mesh
  // outside that wall.
  struct Pen {
    float shift;  // of the pen's centre from the node, along x
    // Distances run to the wall's middle line, so the free space inside is 2 * half - thick: 5 for
    // the first pen and 2.6 for the second. With its shift of -0.75 the second pen's east wall has
    // its inner face at -0.75 + 1.4 - 0.1 = 0.55 from the node.
    float half;   // centre to the middle of a wall
    float thick;
    std::string rule;
  };
  const Pen pens[] = {
      {0.0f, 3.0f, 1.0f, "cannot reach nodes_MoveAI \"" + first + "\" on the navigation mesh"},
      {-0.75f, 1.4f, 0.2f, "stands on no navigation mesh (walled in, or in a space too small to walk)"},
  };
  for (const Pen& pen : pens) {
    SCOPED_TRACE(pen.half);
    nlohmann::json walled = doc;
    auto wall = [&](const char* wallName, float cx, float cz, float sx, float sz) {
      walled["walls"].push_back({{"name", wallName}, {"center", {cx, cz}}, {"size", {sx, sz}}, {"height", 2}});
    };
    const float cx = x + pen.shift, h = pen.half, t = pen.thick;
    // The north and south walls run the full width and cover the corners, while the east and west
    // ones fit between them. For the first pen that makes lengths of 7 and 5, with no gap to slip
    // through.
    wall("pen_n", cx, z + h, 2 * h + t, t);
    wall("pen_s", cx, z - h, 2 * h + t, t);
    wall("pen_e", cx + h, z, t, 2 * h - t);
    wall("pen_w", cx - h, z, t, 2 * h - t);
    MapData map = MapLoader::Parse(walled.dump(), "maps/FormGamePlay_0.json");
    // The pen breaks no rule about boxes or positions, so the plain check has to accept it. Only
    // the search on the mesh can notice that the node is cut off.
    ASSERT_NO_THROW(MapLoader::Check(map, "maps/FormGamePlay_0.json"));
    try {
      MapNavigation::CheckReachable(map, "maps/FormGamePlay_0.json");
      // FAIL returns from the test without throwing, so the catch below does not swallow it.
      FAIL() << "the walled-in node passed";
    } catch (const MapLoader::Error& e) {
      EXPECT_EQ(std::string(e.what()), "maps/FormGamePlay_0.json: nodes_MoveAI \"" + name + "\": " + pen.rule);
    }
  }
}

TEST(MapLoader, BrokenRulesAreNamed) {
  using Edit = std::function<void(nlohmann::json&)>;
  struct Case {
    const char* map;
    Edit edit;
    // A part of the expected message is enough here; the label in front is checked separately.
    std::string message;
  };
  const Case cases[] = {
      {"FormGamePlay_1", [](auto& d) { d["nodes_Player"].erase(3); }, "nodes_Player: has 3 groups, needs at least 4"},
      {"FormGamePlay_1", [](auto& d) { d["nodes_Player"][2]["node_Zombie"].erase(0); },
       "group 2: has 9 node_Zombie positions (one per bot), needs at least 10"},
      {"FormGamePlay_2", [](auto& d) { d["nodes_MoveAI"] = nlohmann::json::array(); },
       "nodes_MoveAI: has 0 roaming nodes, needs at least 16"},
      {"FormGamePlay_0",
       [](auto& d) {
         d["nodes_StartGame"][0]["pos"] = {48, 0};
       },
       "nodes_StartGame \"s_0\": off the ground"},
      {"FormGamePlay_0", [](auto& d) { d["nodes_StartGame"][1]["name"] = "s_0"; },
       "nodes_StartGame \"s_0\": name used twice"},
      {"FormZombieCity", [](auto& d) { d["nodes_Player"][0]["node_Zombie"][0]["name"] = "other"; },
       "does not carry its name"},
      {"FormZombieCity", [](auto& d) { d["nodes_Player"].erase(5); }, "nodes_Player: has 5 groups, needs at least 6"},
      {"FormZombieCity",
       [](auto& d) {
         while (d["nodes_StartGame"].size() > 10) d["nodes_StartGame"].erase(d["nodes_StartGame"].size() - 1);
       },
       "nodes_StartGame: has 10 start nodes, needs at least 14"},
      {"FormTutorial", [](auto& d) { d.erase("tutorial"); }, "map: a tutorial map needs \"tutorial\""},
      {"FormTutorial", [](auto& d) { d["kind"] = "arena"; }, "kind: is \"arena\", FormTutorial must be \"tutorial\""},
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
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for a prefix.
    EXPECT_EQ(got.rfind("maps/X.json: ", 0), 0u) << got;
  }
  MapRules strict;
  // A demand of 100 candidates is set so high that a map passing the normal rules fails this one.
  // The number actually found depends on the map, so the message is checked in the two pieces
  // around it.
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
  EXPECT_THROW(MapLoader::Load(kAssets, "FormNowhere"), MapLoader::Error);
}

// Files that are wrong in ways a typing slip or a bad merge gives: each one
// stops with the map, the entry and the rule, and none gets as far as the
// navigation mesh or the physics with a number they cannot take.
TEST(MapLoader, HostileFilesGetAClearMessage) {
  using Edit = std::function<void(nlohmann::json&)>;
  struct Case {
    const char* map;
    Edit edit;
    std::string message;
  };
  const Case cases[] = {
      {"FormGamePlay_0",
       [](auto& d) {
         // Fits into a float, yet lies far outside the range allowed for any coordinate, so the
         // range rule speaks before the limit on the ground's size.
         d["ground"]["size"] = {1e30, 1e30};
       },
       "ground: \"size\" must be between -100000 and 100000"},
      {"FormGamePlay_0",
       [](auto& d) {
         // Within the general range of 100000, so this one gets as far as the ground's own limit
         // of 400.
         d["ground"]["size"] = {600, 600};
       },
       "ground: \"size\" must be at most 400 on both sides"},
      {"FormGamePlay_0",
       [](auto& d) {
         // A valid double but beyond the largest float, about 3.4e38, so it has to be refused
         // before it is narrowed.
         d["nodes_MoveAI"][0]["pos"] = {1e39, 0};
       },
       "nodes_MoveAI[0]: \"pos\" must be between -100000 and 100000"},
      {"FormGamePlay_0",
       [](auto& d) {
         d["decoration"][0]["scale"] = {1e39, 1, 1};
       },
       "decoration[0]: \"scale\" must be between -100000 and 100000"},
      {"FormGamePlay_0", [](auto& d) { d["decoration"][0]["scale"] = 0; }, "decoration[0]: \"scale\" must be above 0"},
      {"FormGamePlay_0", [](auto& d) { d["walls"][1]["height"] = 0; },
       "walls[1]: \"height\" must be above 0 and at most 100"},
      {"FormGamePlay_0", [](auto& d) { d["buildings"][3]["height"] = 1e4; },
       "building 3: \"height\" must be above 0 and at most 100"},
      {"FormGamePlay_0", [](auto& d) { d["buildings"][3]["color"] = "#-1-2-3"; },
       "building 3: \"color\" must be a colour \"#rrggbb\""},
      {"FormGamePlay_0", [](auto& d) { d["nodes_MoveAI"][2] = "m_2"; }, "nodes_MoveAI[2]: must be an object"},
      {"FormGamePlay_0", [](auto& d) { d["nodes_StartGame"] = nlohmann::json::object(); },
       "map: \"nodes_StartGame\" must be a list"},
      {"FormGamePlay_0", [](auto& d) { d["nodes_Player"][1]["name"] = 7; },
       "nodes_Player[1]: \"name\" must be a non-empty text"},
      {"FormGamePlay_0", [](auto& d) { d["nodes_Player"][1]["name"] = d["nodes_Player"][0]["name"]; },
       "group \"group_0\": name used twice"},
      {"FormGamePlay_0", [](auto& d) { d["nodes_Player"][2]["node_Zombie"] = nlohmann::json::array(); },
       "group 2: has 0 node_Zombie positions (one per bot), needs at least 10"},
      {"FormGamePlay_0", [](auto& d) { d["walls"][2]["name"] = d["walls"][0]["name"]; },
       "wall \"fence_north\": name used twice"},
      {"FormTutorial", [](auto& d) { d["walls"][0]["name"] = "obj_Wall_0"; },
       "tutorial wall \"obj_Wall_0\": name used twice"},
      {"FormTutorial", [](auto& d) { d["nodes_MoveAI"] = nlohmann::json::array(); },
       "nodes_MoveAI: has 0 roaming nodes, needs at least 1"},
      {"FormTutorial", [](auto& d) { d["nodes_Player"] = nlohmann::json::array(); },
       "nodes_Player: has 0 groups, needs at least 1"},
  };
  for (const Case& c : cases) {
    auto doc = ShippedJson(c.map);
    c.edit(doc);
    SCOPED_TRACE(c.message);
    // Compares the whole message, so the entry named, the rule and the wording all have to match.
    EXPECT_EQ(ErrorOf(doc), "maps/X.json: " + c.message);
  }
  // A number too big for a double: the JSON reader does not say where, the loader does.
  try {
    // Written as raw text because an edited document cannot carry this number: a double ends near
    // 1.8e308, and the JSON library writes an infinite value as null.
    MapLoader::Parse("{\"name\": \"a\", \"ground\": {\"size\": [5, 1e999]}}", "maps/Bad.json");
    FAIL();
  } catch (const MapLoader::Error& e) {
    EXPECT_EQ(std::string(e.what()),
              "maps/Bad.json: ground.size[1]: a number too large to read (beyond a 64-bit float)");
  }
  // Text the JSON reader refuses.
  for (const char* text : {"{\"name\": NaN}", ""}) {
    SCOPED_TRACE(text);
    try {
      MapLoader::Parse(text, "maps/Bad.json");
      FAIL();
    } catch (const MapLoader::Error& e) {
      EXPECT_EQ(std::string(e.what()).rfind("maps/Bad.json: not valid JSON", 0), 0u) << e.what();
    }
  }
}

namespace {
class MapSceneBuilderTest : public HeadlessEngine {};
}  // namespace

// Odd but lawful: boxes far off the ground, a sliver of a wall, turned
// buildings with tiny insides. The loader takes it; the scene builds and runs.
TEST_F(MapSceneBuilderTest, OddButAcceptedMapBuildsAndRuns) {
  auto doc = ShippedJson("FormGamePlay_1");
  // Far off the ground, yet inside the loader's coordinate range of 100000.
  doc["buildings"][0]["center"] = {90000, -90000};
  doc["buildings"][1]["size"] = {1e-4, 1e-4};
  // 277 full turns make 99720, so this amounts to a yaw of 279 degrees.
  doc["buildings"][2]["yaw"] = 99999;
  doc["buildings"][2]["inside"] = {{"center", {0, 0}}, {"size", {1e-4, 1e-4}}};
  doc["walls"][0]["size"] = {100, 1e-4};
  doc["decoration"][0]["scale"] = 1e-4;
  auto map = std::make_shared<const MapData>(MapLoader::Parse(doc.dump(), "maps/Odd.json"));
  ASSERT_NO_THROW(MapLoader::Check(*map, "maps/Odd.json"));
  ASSERT_NO_THROW(MapNavigation::CheckReachable(*map, "maps/Odd.json"));
  SceneManager::RegisterScene("Odd", [map](Scene&) { MapSceneBuilder::Build(map); });
  ASSERT_TRUE(engine->sceneManager().LoadNow("Odd"));
  // Running some frames lets the engine's systems work with the strange boxes, which building the
  // scene alone would not show.
  Frames(10);
  EXPECT_TRUE(GameObject::Find("Map"));
}
