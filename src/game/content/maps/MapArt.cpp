/*
 * Gives a loaded map its visible form. Build makes a Dresser for one map, whose constructor
 * gathers the tree colours and the streets before Run dresses the parts in turn. Ground,
 * buildings, walls and tutorial pieces already exist as named objects under the root and receive
 * renderers, while decorations and the trees outside get new objects. Meshes are asked for from
 * the cache by a text key together with a function that draws them, and Build returns the cache's
 * mesh count.
 */
#include "game/content/maps/MapArt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/maps/MapArtCache.h"
#include "game/content/maps/MapLoader.h"
#include "game/content/models/BuildingModels.h"
#include "game/content/models/FenceModels.h"
#include "game/content/models/MapArtKit.h"
#include "game/content/models/NatureModels.h"
#include "game/content/models/StreetFurniture.h"
#include "game/content/models/StreetModels.h"

namespace {

using K = MapArtKit;

// Land beyond the fence, far enough that the camera never sees past it.
constexpr float kOutskirts = 150.0f;

MeshRenderer& Show(GameObject& go, MeshPtr mesh, const MaterialPtr& material) {
  auto& r = go.AddComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.SetSharedMaterial(material);
  return r;
}

void Shadow(GameObject& go, bool round, const Vector2& size, float height, float opacity = 1.0f) {
  auto& s = go.AddComponent<BlobShadow>();
  s.round = round;
  s.size = size;
  s.height = height;
  s.opacity = opacity;
}

// Turns a local spot by the decoration's yaw and moves it to its place. Map positions are flat, so
// their y is the world's z. At yaw 90 the local point (0, 1) lands one unit along world +x.
Vector2 ToWorld(const MapData::Decoration& d, float x, float z) {
  const float a = glm::radians(d.yaw), c = std::cos(a), s = std::sin(a);
  return {d.pos.x + x * c + z * s, d.pos.y - x * s + z * c};
}

// A road's or a crossing's footprint, its turn worked out once: roads ask
// where they are crossed every quarter metre of their length.
struct Street {
  // Points into the map's own list; Crossed and Yields compare this address to recognise the road
  // that is asking.
  const MapData::Decoration* deco;
  bool crossing;
  Vector2 half;
  float c, s;
  bool Inside(const Vector2& p, float margin) const {
    const Vector2 d = p - deco->pos;
    // Into the street's own frame, as MapLoader::Inside turns.
    const float lx = d.x * c - d.y * s, lz = d.x * s + d.y * c;
    // The margin widens the footprint on all four sides, and a point exactly on the edge counts as
    // outside.
    return std::fabs(lx) < half.x + margin && std::fabs(lz) < half.y + margin;
  }
};

// A direction in the building's own space, snapped to a side: the side facing the middle of the map.
Vector3 FrontOf(const MapData::Box& box) {
  // The map's middle is the origin, so the way there is the negated centre. A building at (10, 2)
  // with yaw 0 looks along (-10, -2) and gets front -x; with yaw 90 the same direction becomes (2,
  // -10) locally and gives -z. Closer than 0.5 to the middle there is no useful direction, so
  // world -z is taken.
  Vector2 toMiddle = -box.center;
  if (glm::length(toMiddle) < 0.5f) toMiddle = {0, -1};
  const float a = glm::radians(box.yaw), c = std::cos(a), s = std::sin(a);
  // World to local: turn back by yaw.
  const Vector2 local(toMiddle.x * c - toMiddle.y * s, toMiddle.x * s + toMiddle.y * c);
  if (std::abs(local.x) > std::abs(local.y)) return {local.x > 0 ? 1.0f : -1.0f, 0, 0};
  return {0, 0, local.y > 0 ? 1.0f : -1.0f};
}

// A prop of one shape in the decoration's colour, with its blob shadow.
struct StandingProp {
  const char* type;
  // A plain function pointer, so the lambdas in the table can't capture anything.
  void (*draw)(MeshBuilder&, const Color&);
  bool round;
  Vector2 shadow;
  float height;
  float opacity;
};

// A new row is enough for a new prop of this sort: DecorationTypes takes its names from here and
// Standing finds its drawing here. Shapes that need a size are wrapped in a lambda that fixes it.
const StandingProp kStandingProps[] = {
    {"lamp", &StreetFurniture::Lamp, true, {0.6f, 0.6f}, 4.3f, 0.7f},
    {"bench", &StreetFurniture::Bench, false, {1.9f, 0.7f}, 0.9f, 0.8f},
    {"mailbox", &StreetFurniture::Mailbox, true, {0.5f, 0.7f}, 1.5f, 0.7f},
    {"target", &StreetFurniture::Target, true, {1.0f, 1.0f}, 2.2f, 1.0f},
    {"fire_barrel", &StreetFurniture::FireBarrel, true, {1.0f, 1.0f}, 1.0f, 1.0f},
    {"clock", &StreetFurniture::StreetClock, true, {0.8f, 0.8f}, 3.8f, 0.7f},
    {"fountain",
     [](MeshBuilder& b, const Color& c) {
       StreetFurniture::Fountain(b, {4, 1.2f, 4}, K::Rgb(0xbfd8e8), c);
     },
     true,
     {4.2f, 4.2f},
     1.2f,
     1.0f},
    {"slide",
     [](MeshBuilder& b, const Color& c) {
       StreetFurniture::Slide(b, {4, 2.5f, 4}, K::Rgb(0xf4a261), c);
     },
     false,
     {4, 3},
     2.5f,
     0.8f},
    {"wreck",
     [](MeshBuilder& b, const Color& c) {
       StreetFurniture::Wreck(b, {2.1f, 1.4f, 4.3f}, c);
     },
     false,
     {2.3f, 4.5f},
     1.4f,
     1.0f},
    {"car", &StreetFurniture::Car, false, {2.0f, 4.0f}, 1.5f, 1.0f},
    {"hydrant", &StreetFurniture::Hydrant, true, {0.5f, 0.5f}, 0.8f, 0.8f},
    {"bin", &StreetFurniture::Bin, true, {0.7f, 0.7f}, 0.95f, 0.8f},
    {"cone", &StreetFurniture::TrafficCone, true, {0.5f, 0.5f}, 0.7f, 0.7f},
    {"bush", &NatureModels::Bush, true, {1.6f, 1.5f}, 1.0f, 0.9f},
    {"flower_bed", &NatureModels::FlowerBed, false, {2.5f, 1.5f}, 0.4f, 0.5f},
    {"planter", &NatureModels::Planter, false, {1.3f, 1.3f}, 1.5f, 0.9f},
};

const StandingProp* StandingPropOf(const std::string& type) {
  for (const StandingProp& p : kStandingProps)
    if (type == p.type) return &p;
  return nullptr;
}

// Lives for a single Build. It keeps a reference to the map and pointers into its decoration list,
// so the map must stay in place and unchanged while Run works.
class Dresser {
 public:
  Dresser(const MapData& map, GameObject& root, std::shared_ptr<MapArtCache::Shelf> shelf)
      : map_(map), root_(root), ruined_(map.kind == MapData::Kind::ZombieCity), cache_(std::move(shelf)) {
    // Repeats are kept, so a colour used by many trees on the map is also picked more often for
    // the trees outside.
    for (const auto& d : map.decoration)
      if (d.type == "tree") treeColors_.push_back(d.color);
    // The list must not stay empty: the hedge takes its first entry and the outer trees take a
    // remainder by its size.
    if (treeColors_.empty()) treeColors_ = {K::Rgb(0x4f9d4a), K::Rgb(0x3f8a44), K::Rgb(0x67b35a)};
    // Keeps the map's order, on which Yields depends to tell which of two roads was laid first.
    for (const auto& d : map.decoration) {
      if (d.type != "road" && d.type != "crossing") continue;
      const float a = glm::radians(d.yaw);
      streets_.push_back({&d, d.type == "crossing", Vector2(d.scale.x, d.scale.z) / 2.0f, std::cos(a), std::sin(a)});
    }
  }

  // Buildings must come before Decoration, because it notes which landmarks have become part of a
  // building and must not be drawn again as props.
  int Run() {
    Ground();
    Buildings();
    Walls();
    Decoration();
    if (map_.hasTutorial) Tutorial();
    return cache_.meshCount();
  }

 private:
  void Ground() {
    Transform* ground = root_.transform().Find("Ground");
    // Without a ground object the surround and the outer trees are left out too, as both hang
    // under it.
    if (!ground) return;
    Show(ground->gameObject(),
         cache_.Get("ground",
                    [&](MeshBuilder& b) { StreetModels::Ground(b, map_.groundSize, map_.groundColor, ruined_); }),
         cache_.matte());
    GameObject& around = GameObject::Create("Surround", ground);
    Show(around,
         cache_.Get("surround",
                    [&](MeshBuilder& b) {
                      StreetModels::Surround(b, map_.groundSize, map_.groundColor, kOutskirts);
                      // A hedge just past the kerb on every side.
                      const Color leaves = K::Shade(treeColors_.front(), ruined_ ? 0.7f : 0.9f);
                      const float hx = map_.groundSize.x / 2 + 2.6f, hz = map_.groundSize.y / 2 + 2.6f;
                      // Each row holds x, z, yaw and length. The hedges on the x sides are turned
                      // by 90 degrees and take their length from the ground's z size.
                      const float sides[][4] = {
                          {0, -hz, 0, 2 * hx}, {0, hz, 0, 2 * hx}, {-hx, 0, 90, 2 * hz}, {hx, 0, 90, 2 * hz}};
                      for (const auto& s : sides) {
                        b.Push();
                        b.Translate({s[0], 0, s[1]});
                        b.Rotate({0, s[2], 0});
                        NatureModels::Hedge(b, s[3] + 1.4f, leaves, s[0] + s[1]);
                        b.Pop();
                      }
                    }),
         cache_.matte());
    // Trees out in the land beyond, in a loose band.
    GameObject& outskirts = GameObject::Create("Outskirts", ground);
    const float hx = map_.groundSize.x / 2, hz = map_.groundSize.y / 2;
    int n = 0;
    // Sides 0 and 1 run along x at -z and +z; sides 2 and 3 run along z at -x and +x.
    for (int side = 0; side < 4; ++side) {
      const bool alongX = side < 2;
      // The band reaches 15 past both ends of the side, which fills the corners. A ground 60 wide
      // gives a length of 90, so 20 steps of 4.5 and, with two rows, 40 trees on that side.
      const float length = (alongX ? map_.groundSize.x : map_.groundSize.y) + 30.0f;
      for (float t = -length / 2; t < length / 2; t += 4.5f) {
        for (int row = 0; row < 2; ++row) {
          // All variation comes from this hash of step, side and row, not from a running random
          // source, so the same ground size gives the same trees. Different bits feed distance,
          // shift, turn, scale and colour.
          const uint32_t h = K::Hash(t, static_cast<float>(side * 2 + row), 53);
          // The second row starts 6 further out than the first, and the hash adds up to 4 more, so
          // the rows stay apart.
          const float out = 5.0f + static_cast<float>(row) * 6.0f + 4.0f * K::Unit(h);
          const float along = t + 2.0f * (K::Unit(h >> 8) - 0.5f);
          Vector2 p = alongX ? Vector2(along, side == 0 ? -hz - out : hz + out)
                             : Vector2(side == 2 ? -hx - out : hx + out, along);
          Tree(outskirts.transform(), "Tree_" + std::to_string(n++), p, K::Unit(h >> 4) * 360.0f,
               0.9f + 0.5f * K::Unit(h >> 12), treeColors_[(h >> 20) % treeColors_.size()]);
        }
      }
    }
  }

  void Buildings() {
    Transform* folder = root_.transform().Find("Buildings");
    if (!folder) return;
    // Landmarks that stand on a building become its look.
    std::vector<const MapData::Decoration*> landmark(map_.buildings.size(), nullptr);
    for (const auto& d : map_.decoration) {
      if (!BuildingModels::CarriesLandmark(d.type)) continue;
      for (size_t i = 0; i < map_.buildings.size(); ++i) {
        // The first building that holds the spot and has no landmark yet takes it. A further
        // landmark on the same building stays an ordinary decoration unless another building also
        // contains it.
        if (!landmark[i] && MapLoader::Inside(map_.buildings[i].box, d.pos)) {
          landmark[i] = &d;
          hosted_.push_back(&d);
          break;
        }
      }
    }
    // Data and objects are paired by index, so the folder's children must stand in the order of
    // the map's list. The loop ends with the shorter of the two.
    for (size_t i = 0; i < map_.buildings.size() && static_cast<int>(i) < folder->childCount(); ++i) {
      const auto& data = map_.buildings[i];
      BuildingModels::Plan plan;
      plan.size = data.box.size;
      plan.height = data.height;
      plan.color = data.color;
      plan.mood = ruined_ ? BuildingModels::Mood::Ruined : BuildingModels::Mood::Bright;
      if (landmark[i]) plan.landmark = landmark[i]->type, plan.landmarkColor = landmark[i]->color;
      plan.front = FrontOf(data.box);
      // The seed comes from the building's place, so moving a building may change its look while
      // reordering the list does not.
      plan.seed = K::Hash(data.box.center, 61);
      GameObject& go = folder->GetChild(static_cast<int>(i))->gameObject();
      // The plan depends on place, front and landmark as well as size, so the key is the
      // building's index and no mesh is shared between two buildings.
      Show(go, cache_.Get("building/" + std::to_string(i), [&](MeshBuilder& b) { BuildingModels::Build(b, plan); }),
           cache_.matte());
      const auto style = BuildingModels::StyleOf(plan);
      // Ponds leave here and get no blob shadow.
      if (style == BuildingModels::Style::Pond) continue;
      const bool round = plan.landmark == "fountain";
      // The extra 0.4 lets the shadow show 0.2 beyond the walls on each side.
      Shadow(go, round, data.box.size + Vector2(0.4f), data.height,
             style == BuildingModels::Style::Landmark ? 0.8f : 1.0f);
    }
  }

  void Walls() {
    Transform* folder = root_.transform().Find("Walls");
    if (!folder) return;
    for (size_t i = 0; i < map_.walls.size() && static_cast<int>(i) < folder->childCount(); ++i) {
      const auto& w = map_.walls[i];
      Wall(folder->GetChild(static_cast<int>(i))->gameObject(), w);
    }
  }

  // Serves both the map's walls and the tutorial's wall. The key spells out style, size, height
  // and colour, so walls that agree in these ask for the same mesh; anything new that shapes the
  // wall has to join the key.
  void Wall(GameObject& go, const MapData::Wall& w) {
    const auto style = FenceModels::StyleOf(w.name, w.height);
    const std::string key = "wall/" + std::to_string(static_cast<int>(style)) + "/" + K::Key(w.box.size.x) + "x" +
                            K::Key(w.box.size.y) + "x" + K::Key(w.height) + "/" + K::Key(w.color);
    Show(go,
         cache_.Get(key, [&](MeshBuilder& b) { FenceModels::Wall(b, style, w.box.size, w.height, w.color, ruined_); }),
         cache_.matte());
    // Brick and barrier walls get a shadow twice as strong as the other styles.
    const bool solid = style == FenceModels::Style::Brick || style == FenceModels::Style::Barrier;
    // A thin wall still gets a shadow 0.5 deep: 0.2 becomes 0.5, while 0.8 stays 0.8.
    Shadow(go, false, {w.box.size.x, std::max(w.box.size.y, 0.5f)}, w.height, solid ? 0.9f : 0.45f);
  }

  void Decoration() {
    GameObject& folder = GameObject::Create("Decoration", &root_.transform());
    for (size_t i = 0; i < map_.decoration.size(); ++i) {
      const auto& d = map_.decoration[i];
      // Compares addresses, so `d` has to be a reference into the map's list; a copy would never
      // match. Hosted landmarks are passed over before the check for art, so they bring no warning
      // even if they have no prop of their own.
      if (std::find(hosted_.begin(), hosted_.end(), &d) != hosted_.end()) continue;
      if (!MapArt::HasArt(d.type)) {
        Log::Warning("Map art: " + map_.name + " decoration[" + std::to_string(i) + "]: no art for type \"" + d.type +
                     "\"; left out");
        continue;
      }
      Prop(folder.transform(), d, i);
    }
  }

  GameObject& Place(Transform& parent, const std::string& name, const Vector2& pos, float yaw) {
    GameObject& go = GameObject::Create(name, &parent);
    // Sets a world position at height 0, even when the parent is moved; the map's y goes to z.
    go.transform().SetPosition({pos.x, 0, pos.y});
    go.transform().SetEulerAngles({0, yaw, 0});
    return go;
  }

  void Tree(Transform& parent, const std::string& name, const Vector2& pos, float yaw, float scale,
            const Color& color) {
    // Variant and decay both follow from the tree's position, so a tree keeps its look between
    // builds but may change it when moved. On a ruined map roughly six in ten trees come out dead.
    const uint32_t h = K::Hash(pos, 67);
    const int variant = static_cast<int>(h % NatureModels::kTreeVariants);
    const bool dead = ruined_ && K::Unit(h >> 8) < 0.6f;
    GameObject& go = Place(parent, name, pos, yaw);
    go.transform().SetLocalScale(Vector3(scale));
    // Scale stays out of the key because it sits on the object: trees of different size can use
    // one mesh.
    const std::string key = "tree/" + std::to_string(variant) + "/" + K::Key(color) + (dead ? "/dead" : "");
    Show(go, cache_.Get(key, [&](MeshBuilder& b) { NatureModels::Tree(b, variant, color, dead); }), cache_.matte());
    const float r = NatureModels::TreeRadius(variant) * (dead ? 0.6f : 1.0f);
    Shadow(go, true, Vector2(2 * r), NatureModels::TreeHeight(variant), dead ? 0.6f : 1.0f);
  }

  void Prop(Transform& parent, const MapData::Decoration& d, size_t index) {
    const std::string name = d.type + "_" + std::to_string(index);
    const std::string colour = K::Key(d.color);
    // Trees leave before Place is called, since Tree makes its own object. Of the decoration's
    // scale only y counts for them.
    if (d.type == "tree") {
      Tree(parent, name, d.pos, d.yaw, d.scale.y, d.color);
      return;
    }
    GameObject& go = Place(parent, name, d.pos, d.yaw);
    auto show = [&](const std::string& key, const std::function<void(MeshBuilder&)>& make, const MaterialPtr& m) {
      Show(go, cache_.Get(key, make), m);
    };
    const MaterialPtr& matte = cache_.matte();
    if (d.type == "road") {
      StreetModels::Style style;
      // A warm colour means cobbles: red 0.55 with blue 0.42 differs by 0.13 and passes, while an
      // even grey differs by 0 and does not.
      style.cobbles = d.color.r - d.color.b > 0.08f;
      style.ruined = ruined_;
      // What crosses a road shapes its mesh, so the key is its index, not its size. Both callbacks
      // take spots in the road's own space.
      show(
          "road/" + std::to_string(index),
          [&](MeshBuilder& b) {
            StreetModels::Road(
                b, d.scale.x, d.scale.z, d.color, style,
                [&](float x, float z, float margin) { return Crossed(d, x, z, margin); },
                [&](float z) { return Yields(d, z); });
          },
          matte);
    } else if (d.type == "crossing") {
      // Paint on a dead district's streets is worn and dirty.
      const Color paint = ruined_ ? K::Shade(K::Dull(d.color, 0.4f), 0.72f) : d.color;
      // Only the x scale goes into the mesh, so z is not part of the key.
      show(
          "crossing/" + K::Key(d.scale.x) + "/" + colour,
          [&](MeshBuilder& b) { StreetModels::Crossing(b, d.scale.x, paint); }, matte);
    } else if (d.type == "plaza") {
      show(
          "plaza/" + std::to_string(index),
          [&](MeshBuilder& b) {
            StreetModels::Plaza(b, {d.scale.x, d.scale.z}, d.color, ruined_);
          },
          matte);
    } else if (d.type == "park") {
      // A bed is 2.2 across: kept clear of ponds and anything else built on the park.
      auto open = [&](float x, float z) {
        // Spots come in the park's own space and are turned to the world before the buildings are
        // asked. The margin of 1.2 is half a bed, 1.1, plus 0.1 to spare.
        const Vector2 p = ToWorld(d, x, z);
        return std::none_of(map_.buildings.begin(), map_.buildings.end(),
                            [&](const MapData::Building& b) { return MapLoader::Inside(b.box, p, 1.2f); });
      };
      show(
          "park/" + std::to_string(index),
          [&](MeshBuilder& b) {
            StreetModels::Park(b, {d.scale.x, d.scale.z}, d.color, open);
          },
          matte);
    } else if (d.type == "path") {
      show(
          "path/" + K::Key(d.scale.x) + "x" + K::Key(d.scale.z) + "/" + colour,
          [&](MeshBuilder& b) { StreetModels::Path(b, d.scale.x, d.scale.z, d.color); }, matte);
    } else if (d.type == "awning") {
      show(
          "awning/" + K::Key(d.scale.x) + "x" + K::Key(d.scale.z) + "/" + colour,
          [&](MeshBuilder& b) {
            StreetFurniture::Awning(b, {d.scale.x, d.scale.z}, 2.4f, d.color);
          },
          matte);
      // The height 2.4 is also given to the awning's mesh above; change both together.
      Shadow(go, false, {d.scale.x, d.scale.z}, 2.4f, 0.7f);
    } else {
      // Only these props are scaled through their object. The branches above build the size into
      // the mesh, so scaling their objects as well would apply it twice.
      go.transform().SetLocalScale(d.scale);
      Standing(go, d, colour);
    }
  }

  // Props that keep their shape and take the decoration's scale on their object.
  void Standing(GameObject& go, const MapData::Decoration& d, const std::string& colour) {
    const StandingProp* prop = StandingPropOf(d.type);
    // Decoration has already checked the type with HasArt, so this is reached only if a listed
    // type has neither a branch in Prop nor a row in the table; its object then stays empty.
    if (!prop) return;
    const Color& c = d.color;
    Show(go, cache_.Get(d.type + "/" + colour, [&](MeshBuilder& b) { prop->draw(b, c); }), cache_.matte());
    Shadow(go, prop->round, prop->shadow, prop->height, prop->opacity);
  }

  // Whether a road's own spot (local x, z) lies on another street it crosses.
  bool Crossed(const MapData::Decoration& road, float x, float z, float margin) const {
    const Vector2 p = ToWorld(road, x, z);
    for (const Street& s : streets_) {
      // The margin counts for crossings only; another road has to cover the spot itself. The road
      // that asks is skipped, or every spot on it would count as crossed.
      if (s.deco != &road && s.Inside(p, s.crossing ? margin : 0.0f)) return true;
    }
    return false;
  }

  // Whether a road laid before this one runs across it at its own z: the
  // earlier one paves the square.
  bool Yields(const MapData::Decoration& road, float z) const {
    // Tests the road's centre line only, at x = 0.
    const Vector2 p = ToWorld(road, 0, z);
    for (const Street& s : streets_) {
      // Stopping at the road itself leaves only earlier ones. If A is listed before B and they
      // cross, A gets false and B true there, so just one of them paves the square.
      if (s.deco == &road) break;
      if (!s.crossing && s.Inside(p, 0.0f)) return true;
    }
    return false;
  }

  // Each piece is looked up by name and skipped when absent, so a partly built tutorial still gets
  // the art for what is there.
  void Tutorial() {
    Transform* tut = root_.transform().Find("Tutorial");
    if (!tut) return;
    const auto& t = map_.tutorial;
    if (Transform* wall = tut->Find(t.wall.name)) Wall(wall->gameObject(), t.wall);
    if (Transform* passage = tut->Find("Passage")) {
      GameObject& art = GameObject::Create("Arrows", passage);
      Show(art,
           cache_.Get("arrows",
                      [&](MeshBuilder& b) { FenceModels::Arrows(b, t.passage.size, Color(0.98f, 0.97f, 0.92f, 1)); }),
           cache_.matte());
    }
    // The names must match the objects under Tutorial, and they also serve as mesh keys, which
    // keeps the two gates' meshes apart.
    const std::pair<const char*, const MapData::Gate*> gates[] = {{"EndTut_0", &t.firstGate},
                                                                  {"EndTut_1", &t.finishGate}};
    for (const auto& [name, gate] : gates) {
      Transform* g = tut->Find(name);
      if (!g) continue;
      GameObject& art = GameObject::Create("Arch", g);
      Show(art,
           cache_.Get(std::string("gate/") + name,
                      [&](MeshBuilder& b) { FenceModels::Gate(b, gate->box.size.x, gate->color); }),
           cache_.matte());
      // Only the shadow's width follows the gate; its depth and height are fixed.
      Shadow(art, false, {gate->box.size.x, 0.6f}, 3.5f, 0.6f);
    }
  }

  const MapData& map_;
  GameObject& root_;
  bool ruined_;
  MapArtCache cache_;
  // Not empty once the constructor is done.
  std::vector<Color> treeColors_;
  // Filled by Buildings and read by Decoration.
  std::vector<const MapData::Decoration*> hosted_;
  std::vector<Street> streets_;  // in the map's order
};

}  // namespace

// Built on the first call and kept. The names written out here are those Prop handles in its own
// branches, so a new one needs a branch there as well.
const std::vector<std::string>& MapArt::DecorationTypes() {
  static const std::vector<std::string> types = [] {
    // Flat pieces and props drawn to the decoration's size, then those of one shape.
    std::vector<std::string> all = {"road", "crossing", "plaza", "park", "path", "awning", "tree"};
    for (const StandingProp& p : kStandingProps) all.emplace_back(p.type);
    return all;
  }();
  return types;
}

// Looks through the same list that DecorationTypes gives out, so the two can't disagree.
bool MapArt::HasArt(const std::string& type) {
  const auto& t = DecorationTypes();
  return std::find(t.begin(), t.end(), type) != t.end();
}

// The Dresser is a temporary that lasts until Run returns; the objects and components it made stay
// under the root.
int MapArt::Build(const MapData& map, GameObject& root, std::shared_ptr<MapArtCache::Shelf> shelf) {
  return Dresser(map, root, std::move(shelf)).Run();
}
