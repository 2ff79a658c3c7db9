/*
 * Turns a map's JSON text into MapData and refuses it at the first broken rule by throwing an
 * Error that names the file, the entry and the rule. Loading runs in two passes: parsing checks
 * each field by itself (present, right type, in range), then Check compares the parts with one
 * another and with the counts and distances in Rules. The second pass relies on the first, for
 * instance on box sizes above zero. Reachability is a separate step, because it needs queries
 * against a navigation mesh that the caller supplies. Nothing is repaired or skipped, so a caller
 * gets a complete map or an exception.
 */
#include "game/content/maps/MapLoader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "game/data/JsonPlace.h"

using json = nlohmann::json;

namespace {

// Builds messages such as `maps/a.json: building 3: "size" must be above 0 on both sides`. Being
// noreturn, it lets callers treat the code after a failed test as proven good.
[[noreturn]] void Fail(const std::string& label, const std::string& entry, const std::string& rule) {
  throw MapLoader::Error(label + ": " + entry + ": " + rule);
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Anything further out than this is a typing slip, and would overflow the
// float maths of physics and navigation.
constexpr double kMaxCoordinate = 100000.0;
constexpr float kMaxHeight = 100.0f;
constexpr float kMaxGroundSide = 400.0f;

// Reads fields of one JSON object; every failure names the object's place.
class Reader {
 public:
  // Keeps a reference to the JSON object but copies of both texts, so the parsed document must
  // outlive the reader. The type test comes first because the lookups below assume an object.
  Reader(const json& j, std::string label, std::string where)
      : j_(j), label_(std::move(label)), where_(std::move(where)) {
    if (!j_.is_object()) Fail(label_, where_, "must be an object");
  }

  // Returns a reference into the document, not a copy, which lets nested readers and lists be
  // built straight on the result.
  const json& Need(const char* key) const {
    auto it = j_.find(key);
    if (it == j_.end()) Fail(label_, where_, std::string("missing \"") + key + "\"");
    return *it;
  }
  bool Has(const char* key) const { return j_.contains(key); }

  float Number(const char* key) const { return ToNumber(Need(key), key); }
  // The fallback is returned as it is, without the range test. A key that is present but holds
  // null or a text still fails, as just absence selects the fallback.
  float Number(const char* key, float fallback) const { return Has(key) ? ToNumber(j_.at(key), key) : fallback; }
  bool Flag(const char* key, bool fallback) const {
    if (!Has(key)) return fallback;
    const json& v = j_.at(key);
    if (!v.is_boolean()) Bad(key, "must be true or false");
    return v.get<bool>();
  }
  // An empty text counts as an error too, so names and types read through here have at least one
  // character.
  std::string Text(const char* key) const {
    const json& v = Need(key);
    if (!v.is_string() || v.get<std::string>().empty()) Bad(key, "must be a non-empty text");
    return v.get<std::string>();
  }
  // Optional means the key may be left out; a key present with "" fails in the required overload.
  std::string Text(const char* key, const std::string& fallback) const { return Has(key) ? Text(key) : fallback; }
  Vector2 Pair(const char* key) const {
    const json& v = Need(key);
    // Tests the element types here, before ToNumber, so a wrong element is reported with the
    // expected [x, z] shape instead of a bare "must be a number".
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) Bad(key, "must be [x, z]");
    return {ToNumber(v[0], key), ToNumber(v[1], key)};
  }
  Vector3 Triple(const char* key, Vector3 fallback) const {
    if (!Has(key)) return fallback;
    const json& v = j_.at(key);
    // A single number is an even scale: 2 gives (2, 2, 2).
    if (v.is_number()) {
      float s = ToNumber(v, key);
      return {s, s, s};
    }
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
      Bad(key, "must be a number or [x, y, z]");
    return {ToNumber(v[0], key), ToNumber(v[1], key), ToNumber(v[2], key)};
  }
  Color Colour(const char* key, Color fallback) const {
    if (!Has(key)) return fallback;
    const json& v = j_.at(key);
    // A value that is not a text becomes "", fails the length test below and gets the same message
    // as a malformed colour.
    std::string s = v.is_string() ? v.get<std::string>() : "";
    unsigned r = 0, g = 0, b = 0;
    // sscanf alone would take signs and spaces for digits.
    bool hex = s.size() == 7 && s[0] == '#' &&
               std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!hex || std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) != 3) Bad(key, "must be a colour \"#rrggbb\"");
    // "#80ff00" is read as 128, 255 and 0, giving about (0.502, 1, 0). Alpha is fixed at 1, since
    // the format has no place for it.
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
  }
  const json& Array(const char* key, bool required = true) const {
    // Static because a reference to it is returned: callers can loop over a missing optional list
    // as over an empty one, with nothing dangling.
    static const json empty = json::array();
    if (!Has(key)) {
      // The key is known to be missing here, so this call is made for its exception and does not
      // return.
      if (required) Need(key);
      return empty;
    }
    const json& v = j_.at(key);
    if (!v.is_array()) Bad(key, "must be a list");
    return v;
  }

  [[noreturn]] void Bad(const char* key, const std::string& rule) const {
    Fail(label_, where_, std::string("\"") + key + "\" " + rule);
  }
  const std::string& label() const { return label_; }
  const std::string& where() const { return where_; }

 private:
  // Checked as a double before it is narrowed: a float cannot hold 1e39.
  float ToNumber(const json& v, const char* key) const {
    if (!v.is_number()) Bad(key, "must be a number");
    const double d = v.get<double>();
    // Both ends are allowed. The bound also keeps sums and differences of two positions far from
    // the limits of a float.
    if (!std::isfinite(d) || std::fabs(d) > kMaxCoordinate) Bad(key, "must be between -100000 and 100000");
    return static_cast<float>(d);
  }

  const json& j_;
  std::string label_;
  std::string where_;
};

float Height(const Reader& r, float fallback) {
  // The fallback passes through the same range test as a height from the file, so a default
  // outside it would be reported as well.
  const float h = r.Number("height", fallback);
  if (!(h > 0 && h <= kMaxHeight)) r.Bad("height", "must be above 0 and at most 100");
  return h;
}

MapData::Box ReadBox(const Reader& r) {
  MapData::Box box;
  box.center = r.Pair("center");
  box.size = r.Pair("size");
  // The size's y is the extent along the box's own z. A zero or negative side would leave a box
  // that contains no point at zero margin.
  if (box.size.x <= 0 || box.size.y <= 0) r.Bad("size", "must be above 0 on both sides");
  box.yaw = r.Number("yaw", 0.0f);
  return box;
}

// Name and position are required and yaw defaults to 0. Where the node stands is not judged here,
// because that takes the buildings and walls of the whole map.
MapData::Node ReadNode(const json& j, const std::string& label, const std::string& where) {
  Reader r(j, label, where);
  MapData::Node n;
  n.name = r.Text("name");
  n.pos = r.Pair("pos");
  n.yaw = r.Number("yaw", 0.0f);
  return n;
}

std::vector<MapData::Node> ReadNodes(const Reader& top, const char* key, bool required) {
  std::vector<MapData::Node> out;
  const json& list = top.Array(key, required);
  // Entries are named by index, as in "energy[2]", because a broken entry may have no usable name
  // to report.
  for (size_t i = 0; i < list.size(); ++i)
    out.push_back(ReadNode(list[i], top.label(), std::string(key) + "[" + std::to_string(i) + "]"));
  return out;
}

MapData::Wall ReadWall(const Reader& r) {
  MapData::Wall w;
  w.name = r.Text("name");
  w.box = ReadBox(r);
  // Passes the default by hand because Height needs one; the colour below takes its default from
  // the struct itself.
  w.height = Height(r, 1.2f);
  w.color = r.Colour("color", w.color);
  return w;
}

MapData::Gate ReadGate(const Reader& r) {
  MapData::Gate g;
  g.box = ReadBox(r);
  g.color = r.Colour("color", g.color);
  return g;
}

MapData::Kind ReadKind(const Reader& r) {
  std::string k = r.Text("kind");
  if (k == "arena") return MapData::Kind::Arena;
  if (k == "zombieCity") return MapData::Kind::ZombieCity;
  if (k == "tutorial") return MapData::Kind::Tutorial;
  // Bad throws, so the function needs no return value for an unknown kind.
  r.Bad("kind", "must be \"arena\", \"zombieCity\" or \"tutorial\"");
}

const char* KindName(MapData::Kind k) {
  switch (k) {
    case MapData::Kind::Arena: return "arena";
    case MapData::Kind::ZombieCity: return "zombieCity";
    case MapData::Kind::Tutorial: return "tutorial";
  }
  // Reached just for a value outside the enum, as the switch covers each declared kind.
  return "?";
}

// ---- checks ----

struct NodeRef {
  // Points into the checked map's own vectors, so a ref is valid only while that map lives and
  // those vectors stay unchanged.
  const MapData::Node* node;
  std::string entry;  // how messages name it
};

// Collects the nodes of all lists, so the ground and reachability checks treat them alike. The
// order matters a little: the first ref becomes the hub in CheckReachable, normally the first
// roaming node.
std::vector<NodeRef> AllNodeRefs(const MapData& map) {
  std::vector<NodeRef> out;
  for (const auto& n : map.nodes_MoveAI) out.push_back({&n, "nodes_MoveAI " + Quoted(n.name)});
  for (const auto& n : map.nodes_StartGame) out.push_back({&n, "nodes_StartGame " + Quoted(n.name)});
  for (size_t g = 0; g < map.nodes_Player.size(); ++g) {
    const auto& group = map.nodes_Player[g];
    // Node names may repeat between groups, so the group's index is added to tell the entries
    // apart.
    std::string of = " of group " + std::to_string(g);
    out.push_back({&group.node_Player, "node_Player " + Quoted(group.node_Player.name) + of});
    for (const auto& z : group.node_Zombie) out.push_back({&z, "node_Zombie " + Quoted(z.name) + of});
  }
  for (const auto& n : map.energy) out.push_back({&n, "energy " + Quoted(n.name)});
  return out;
}

void CheckOpenGround(const MapData& map, const std::string& label, const MapLoader::Rules& rules, const NodeRef& ref) {
  const Vector2 p = ref.node->pos;
  const float r = rules.agentRadius;
  // The agent's whole radius has to fit on the ground, which is centred on the origin: with a side
  // of 100 and a radius of 0.5, x may run from -49.5 to 49.5, ends included. The y of a position
  // is the map's z.
  if (std::fabs(p.x) > map.groundSize.x / 2 - r || std::fabs(p.y) > map.groundSize.y / 2 - r)
    Fail(label, ref.entry, "off the ground");
  for (size_t b = 0; b < map.buildings.size(); ++b)
    if (MapLoader::Inside(map.buildings[b].box, p, r)) Fail(label, ref.entry, "inside building " + std::to_string(b));
  for (const auto& w : map.walls)
    if (MapLoader::Inside(w.box, p, r)) Fail(label, ref.entry, "inside wall " + Quoted(w.name));
  // The tutorial wall is stored apart from the wall list, so the loop above does not cover it.
  if (map.hasTutorial && MapLoader::Inside(map.tutorial.wall.box, p, r))
    Fail(label, ref.entry, "inside the tutorial wall");
}

// Stops at the second use of a name, since insert reports false for one already in the set. Names
// are compared exactly, upper and lower case included.
void CheckUniqueNames(const std::vector<MapData::Node>& nodes, const std::string& label, const std::string& listName) {
  std::set<std::string> seen;
  for (const auto& n : nodes)
    if (!seen.insert(n.name).second) Fail(label, listName + " " + Quoted(n.name), "name used twice");
}

// Keeps position and name in step in both directions: a zombie node closer than `sameSpot` to a
// start node must share its name, and one sharing a name must be that close. Code that drops start
// nodes by name can then rely on having dropped the same place.
void CheckSameSpotNames(const MapData& map, const std::string& label, const MapLoader::Rules& rules) {
  for (size_t g = 0; g < map.nodes_Player.size(); ++g) {
    for (const auto& z : map.nodes_Player[g].node_Zombie) {
      std::string entry = "node_Zombie " + Quoted(z.name) + " of group " + std::to_string(g);
      for (const auto& s : map.nodes_StartGame) {
        // Strictly closer: with a limit of 1, a node 0.5 away is on the spot, while one exactly 1
        // away is not.
        bool sameSpot = glm::distance(z.pos, s.pos) < rules.sameSpot;
        if (sameSpot && s.name != z.name)
          Fail(label, entry, "stands on start node " + Quoted(s.name) + " but does not carry its name");
        if (!sameSpot && s.name == z.name)
          Fail(label, entry, "carries the name of start node " + Quoted(s.name) + " but does not stand on its spot");
      }
    }
  }
}

void AtLeast(const std::string& label, const std::string& entry, size_t have, int need, const std::string& what) {
  // Compares as int because `need` can be computed, such as a table size minus one; as an unsigned
  // number a negative need would turn huge and fail any list.
  if (static_cast<int>(have) < need)
    Fail(label, entry, "has " + std::to_string(have) + " " + what + ", needs at least " + std::to_string(need));
}

}  // namespace

// Tests a point against the turned box, grown by `margin` on its four sides. The corners grow
// square rather than round, so near a corner the test is slightly stricter than a true distance. A
// point exactly on the grown edge counts as outside.
bool MapLoader::Inside(const MapData::Box& box, const Vector2& p, float margin) {
  const float a = glm::radians(box.yaw);
  const float c = std::cos(a), s = std::sin(a);
  const Vector2 d = p - box.center;
  // Into the box's own frame: undo the turn (local +z turns toward +x).
  const float lx = d.x * c - d.y * s;
  // With a size of (10, 2), a yaw of 90 and a point 4 along z from the centre, lx is -4 and lz
  // about 0. That is within 5 and 1, so the point is inside, though without the turn 4 would
  // exceed the half depth of 1.
  const float lz = d.x * s + d.y * c;
  return std::fabs(lx) < box.size.x / 2 + margin && std::fabs(lz) < box.size.y / 2 + margin;
}

// Names other than these two count as arenas. It looks at the scene name alone and does not open
// the map.
MapData::Kind MapLoader::KindFor(const std::string& sceneName) {
  if (sceneName == "FormZombieCity") return MapData::Kind::ZombieCity;
  if (sceneName == "FormTutorial") return MapData::Kind::Tutorial;
  return MapData::Kind::Arena;
}

MapData MapLoader::Load(const std::filesystem::path& assetsFolder, const std::string& name, const Rules& rules) {
  return LoadFile(assetsFolder / "maps" / (name + ".json"), rules);
}

// Parses first, then ties the map's name to the file's, then checks the contents, because Check
// picks its expected kind by that name.
MapData MapLoader::LoadFile(const std::filesystem::path& file, const Rules& rules) {
  const std::string label = "maps/" + file.filename().string();
  // Binary mode hands the parser the file's bytes unchanged, without newline translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Error(label + ": cannot be read (" + file.string() + ")");
  std::stringstream text;
  text << in.rdbuf();
  MapData map = Parse(text.str(), label);
  // The stem drops just the last extension: "FormTutorial.json" must hold the name "FormTutorial",
  // in the same case.
  if (map.name != file.stem().string())
    Fail(label, "name", "is " + Quoted(map.name) + ", the file is named for " + Quoted(file.stem().string()));
  Check(map, label, rules);
  return map;
}

// Reads fields and their ranges, not the relations between them: a map returned from here may
// still have too few nodes or nodes inside walls until Check has run.
MapData MapLoader::Parse(const std::string& text, const std::string& label) {
  json root;
  try {
    // The order of the handlers matters: parse_error derives from json::exception, so the general
    // handler placed first would swallow syntax errors too.
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    throw Error(label + ": not valid JSON: " + e.what());
  } catch (const json::exception& e) {
    // A number too big for a double (1e400): the parser does not say where.
    const std::string path = JsonPlace::WhereParsingStops(text, false);
    Fail(label, path.empty() ? "map" : path, "a number too large to read (beyond a 64-bit float)");
  }
  // The readers below refer into `root`, which lives to the end of this function; the finished map
  // holds copies and keeps no tie to it.
  Reader top(root, label, "map");
  MapData map;
  map.name = top.Text("name");
  map.kind = ReadKind(top);
  map.title = top.Text("title", "");

  {
    Reader g(top.Need("ground"), label, "ground");
    map.groundSize = g.Pair("size");
    if (map.groundSize.x <= 0 || map.groundSize.y <= 0) g.Bad("size", "must be above 0 on both sides");
    // The navigation mesh covers at most 512 units a side.
    if (map.groundSize.x > kMaxGroundSide || map.groundSize.y > kMaxGroundSide)
      g.Bad("size", "must be at most 400 on both sides");
    // Colours left out keep the defaults set in MapData, which are passed in as the fallback. The
    // same pattern serves buildings, walls and gates.
    map.groundColor = g.Colour("color", map.groundColor);
    map.streetColor = g.Colour("street", map.streetColor);
  }

  // The list itself is required, but it may be empty; walls and decoration may be left out
  // altogether.
  const json& buildings = top.Array("buildings");
  for (size_t i = 0; i < buildings.size(); ++i) {
    Reader r(buildings[i], label, "building " + std::to_string(i));
    MapData::Building b;
    b.box = ReadBox(r);
    b.height = Height(r, b.height);
    b.color = r.Colour("color", b.color);
    b.seeThrough = r.Flag("seeThrough", false);
    // Presence of the key is what switches the trigger volume on, and its box must then be
    // complete. Its position is not compared with the building's.
    if (r.Has("inside")) {
      Reader in(r.Need("inside"), label, "building " + std::to_string(i) + " inside");
      b.hasInside = true;
      b.inside = ReadBox(in);
    }
    map.buildings.push_back(b);
  }

  const json& walls = top.Array("walls", false);
  for (size_t i = 0; i < walls.size(); ++i)
    map.walls.push_back(ReadWall(Reader(walls[i], label, "walls[" + std::to_string(i) + "]")));

  map.nodes_MoveAI = ReadNodes(top, "nodes_MoveAI", true);
  map.nodes_StartGame = ReadNodes(top, "nodes_StartGame", true);
  const json& groups = top.Array("nodes_Player");
  for (size_t i = 0; i < groups.size(); ++i) {
    std::string where = "nodes_Player[" + std::to_string(i) + "]";
    Reader r(groups[i], label, where);
    MapData::Group g;
    g.name = r.Text("name");
    g.node_Player = ReadNode(r.Need("node_Player"), label, where + " node_Player");
    // Required even for a group without zombies, which has to write an empty list. Whether the
    // count is enough depends on the map's kind and is left to Check.
    const json& zombies = r.Array("node_Zombie");
    for (size_t k = 0; k < zombies.size(); ++k)
      g.node_Zombie.push_back(ReadNode(zombies[k], label, where + " node_Zombie[" + std::to_string(k) + "]"));
    map.nodes_Player.push_back(std::move(g));
  }
  map.energy = ReadNodes(top, "energy", false);

  // Once the section exists, its four parts are all required. Whether this kind of map may or must
  // have one is decided in Check.
  if (top.Has("tutorial")) {
    Reader t(top.Need("tutorial"), label, "tutorial");
    map.hasTutorial = true;
    map.tutorial.wall = ReadWall(Reader(t.Need("wall"), label, "tutorial wall"));
    map.tutorial.passage = ReadBox(Reader(t.Need("passage"), label, "tutorial passage"));
    map.tutorial.firstGate = ReadGate(Reader(t.Need("firstGate"), label, "tutorial firstGate"));
    map.tutorial.finishGate = ReadGate(Reader(t.Need("finishGate"), label, "tutorial finishGate"));
  }

  const json& decoration = top.Array("decoration", false);
  for (size_t i = 0; i < decoration.size(); ++i) {
    Reader r(decoration[i], label, "decoration[" + std::to_string(i) + "]");
    MapData::Decoration d;
    d.type = r.Text("type");
    d.pos = r.Pair("pos");
    d.yaw = r.Number("yaw", 0.0f);
    d.scale = r.Triple("scale", d.scale);
    // Tested after reading, so it covers both the single number and the triple. Zero is refused as
    // well, as it would flatten the piece.
    if (!(d.scale.x > 0 && d.scale.y > 0 && d.scale.z > 0)) r.Bad("scale", "must be above 0");
    d.color = r.Colour("color", d.color);
    map.decoration.push_back(d);
  }
  return map;
}

// Expects a map that Parse has accepted. The order is cheap to costly in meaning: kind and names
// first, then counts for that kind, then distances and places, so later messages can name entries
// without doubt.
void MapLoader::Check(const MapData& map, const std::string& label, const Rules& rules) {
  static const std::map<std::string, MapData::Kind> known = {{"FormGamePlay_0", MapData::Kind::Arena},
                                                             {"FormGamePlay_1", MapData::Kind::Arena},
                                                             {"FormGamePlay_2", MapData::Kind::Arena},
                                                             {"FormZombieCity", MapData::Kind::ZombieCity},
                                                             {"FormTutorial", MapData::Kind::Tutorial}};
  // A name not in the table may have any kind, which leaves room for further maps.
  if (auto it = known.find(map.name); it != known.end() && it->second != map.kind)
    Fail(label, "kind",
         std::string("is \"") + KindName(map.kind) + "\", " + map.name + " must be \"" + KindName(it->second) + "\"");

  CheckUniqueNames(map.nodes_MoveAI, label, "nodes_MoveAI");
  CheckUniqueNames(map.nodes_StartGame, label, "nodes_StartGame");
  {
    std::set<std::string> seen;
    for (const auto& g : map.nodes_Player)
      if (!seen.insert(g.name).second) Fail(label, "group " + Quoted(g.name), "name used twice");
  }
  for (size_t g = 0; g < map.nodes_Player.size(); ++g) {
    // A fresh set for each group, because the same zombie node name may appear in several groups.
    std::set<std::string> seen;
    for (const auto& z : map.nodes_Player[g].node_Zombie)
      if (!seen.insert(z.name).second)
        Fail(label, "node_Zombie " + Quoted(z.name) + " of group " + std::to_string(g), "name used twice in its group");
  }

  {
    // Scenes find walls by name (the tutorial's wall above all).
    std::set<std::string> seen;
    for (const auto& w : map.walls)
      if (!seen.insert(w.name).second) Fail(label, "wall " + Quoted(w.name), "name used twice");
    // The tutorial wall shares one set of names with the ordinary walls, so a search by name
    // cannot find the wrong one of the two.
    if (map.hasTutorial && seen.count(map.tutorial.wall.name))
      Fail(label, "tutorial wall " + Quoted(map.tutorial.wall.name), "name used twice");
  }

  const std::string mapEntry = "map";
  switch (map.kind) {
    case MapData::Kind::Arena: {
      // One place at the table is the user's, hence the minus one below: a table of 6 needs 5
      // zombie positions in each group.
      AtLeast(label, "nodes_Player", map.nodes_Player.size(), rules.arenaGroups, "groups");
      for (size_t g = 0; g < map.nodes_Player.size(); ++g)
        AtLeast(label, "group " + std::to_string(g), map.nodes_Player[g].node_Zombie.size(), rules.arenaTableSize - 1,
                "node_Zombie positions (one per bot)");
      AtLeast(label, "nodes_StartGame", map.nodes_StartGame.size(), rules.arenaStartNodes, "start nodes");
      AtLeast(label, "nodes_MoveAI", map.nodes_MoveAI.size(), rules.roamingNodes, "roaming nodes");
      // Equal numbers pass; the limit is one pickup for each roaming node.
      if (map.energy.size() > map.nodes_MoveAI.size())
        Fail(label, "energy",
             "has " + std::to_string(map.energy.size()) + " pickups for " + std::to_string(map.nodes_MoveAI.size()) +
                 " roaming nodes");
      break;
    }
    case MapData::Kind::ZombieCity: {
      AtLeast(label, "nodes_Player", map.nodes_Player.size(), rules.zombieGroups, "groups");
      for (size_t g = 0; g < map.nodes_Player.size(); ++g)
        AtLeast(label, "group " + std::to_string(g), map.nodes_Player[g].node_Zombie.size(), rules.zombieNodesPerGroup,
                "node_Zombie positions");
      AtLeast(label, "nodes_StartGame", map.nodes_StartGame.size(), rules.zombieStartNodes, "start nodes");
      AtLeast(label, "nodes_MoveAI", map.nodes_MoveAI.size(), rules.roamingNodes, "roaming nodes");
      // A start list is the user's node, two zombie nodes and the start nodes
      // not named like those two; a rebirth needs one spot per living zombie
      // after the user's.
      const size_t worst = 3 + (map.nodes_StartGame.size() >= 2 ? map.nodes_StartGame.size() - 2 : 0);
      // Worked through: 7 start nodes give 3 + 5 = 8 spots, enough for a table of 8. With fewer
      // than two start nodes the subtraction is skipped, as it would wrap round in an unsigned
      // type.
      if (static_cast<int>(worst) < rules.zombieTableSize)
        Fail(label, "nodes_StartGame",
             "a start list can be as short as " + std::to_string(worst) + ", needs one more than " +
                 std::to_string(rules.zombieTableSize - 1) + " living zombies");
      if (!map.energy.empty()) Fail(label, "energy", "the zombie city has no energy pickups");
      break;
    }
    case MapData::Kind::Tutorial: {
      if (!map.hasTutorial) Fail(label, mapEntry, "a tutorial map needs \"tutorial\"");
      // Must stay ahead of the next check, which reads group 0 and would run past the end of an
      // empty list.
      AtLeast(label, "nodes_Player", map.nodes_Player.size(), 1, "groups");
      AtLeast(label, "group 0", map.nodes_Player[0].node_Zombie.size(), rules.tutorialBots,
              "node_Zombie positions (one per practice bot)");
      // Every bot takes its first roaming node as it wakes, practice bots too.
      AtLeast(label, "nodes_MoveAI", map.nodes_MoveAI.size(), 1, "roaming nodes");
      const auto& t = map.tutorial;
      // Tests the gates' centres, not their full boxes, so a gate may be wider than the passage.
      if (!Inside(t.passage, t.firstGate.box.center)) Fail(label, "tutorial firstGate", "not inside the passage");
      if (!Inside(t.passage, t.finishGate.box.center)) Fail(label, "tutorial finishGate", "not inside the passage");
      break;
    }
  }
  if (map.kind != MapData::Kind::Tutorial && map.hasTutorial)
    Fail(label, "tutorial", "only the tutorial map has gates");

  // Rebirths in the zombie city pick a start node 20..50 from the user; the
  // arenas use the same spread so rebirths never land on top of anyone.
  if (map.kind != MapData::Kind::Tutorial) {
    for (size_t g = 0; g < map.nodes_Player.size(); ++g) {
      const auto& p = map.nodes_Player[g].node_Player;
      int count = 0;
      for (const auto& s : map.nodes_StartGame) {
        float d = glm::distance(p.pos, s.pos);
        // Both limits are exclusive: with 20 and 50, a start node at exactly 20 or 50 does not
        // count. Distances are straight lines over the ground, ignoring walls.
        if (d > rules.rebirthMin && d < rules.rebirthMax) ++count;
      }
      if (count < rules.rebirthCandidates)
        Fail(label, "node_Player " + Quoted(p.name) + " of group " + std::to_string(g),
             "has " + std::to_string(count) + " start nodes between " +
                 std::to_string(static_cast<int>(rules.rebirthMin)) + " and " +
                 std::to_string(static_cast<int>(rules.rebirthMax)) + " units away, needs " +
                 std::to_string(rules.rebirthCandidates));
    }
  }

  CheckSameSpotNames(map, label, rules);
  // Covers all nodes, energy pickups included, and comes last because it tests each node against
  // each building and wall.
  for (const auto& ref : AllNodeRefs(map)) CheckOpenGround(map, label, rules, ref);
}

// Both queries come from the caller and take ground-plane points, so this code needs no knowledge
// of the mesh. A failure throws as in Check.
void MapLoader::CheckReachable(const MapData& map, const std::string& label, const PointQuery& onMesh,
                               const PathQuery& hasPath) {
  std::vector<NodeRef> refs = AllNodeRefs(map);
  // Without nodes there is no hub, and front() on an empty list is undefined. The gate checks
  // below are skipped with it.
  if (refs.empty()) return;
  // A path query starts from the mesh nearest its start, which for a node in
  // a pocket too small to keep is the mesh outside the pocket's walls.
  for (const NodeRef& ref : refs)
    if (!onMesh(ref.node->pos))
      Fail(label, ref.entry, "stands on no navigation mesh (walled in, or in a space too small to walk)");
  // Paths run both ways on the mesh: reaching one hub from every node is enough.
  const NodeRef hub = refs.front();
  // Starts at 1 because the hub is the first entry. Ten nodes take 9 queries this way instead of
  // 45 for all pairs.
  for (size_t i = 1; i < refs.size(); ++i)
    if (!hasPath(refs[i].node->pos, hub.node->pos))
      Fail(label, refs[i].entry, "cannot reach " + hub.entry + " on the navigation mesh");
  // Gates are not in the node list, so they need their own queries, from the start of group 0. The
  // test for an empty list guards that index when the map has not been through Check.
  if (map.hasTutorial && !map.nodes_Player.empty()) {
    const Vector2 from = map.nodes_Player[0].node_Player.pos;
    if (!hasPath(from, map.tutorial.firstGate.box.center))
      Fail(label, "tutorial firstGate", "cannot be reached from the user's start");
    if (!hasPath(from, map.tutorial.finishGate.box.center))
      Fail(label, "tutorial finishGate", "cannot be reached from the user's start");
  }
}
