/*
 * Checks how maps look once they are built as scenes, both the shipped maps and a small hand-made
 * yard. The fixture registers the shipped scenes, a test loads one by name, and the assertions
 * then compare the live renderers, colliders, camera and sun with the MapData the scene came from.
 * The scene being inspected is whichever was loaded last, since the lookups go through
 * GameObject::Find and RenderWorld::Current. The checks cover placement against the map's boxes,
 * sharing of meshes and materials, the framing of the view, and what happens to decoration that
 * has no art or stands on a building.
 */
#include "game/content/maps/MapArt.h"

#include <cmath>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "game/content/maps/MapLoader.h"
#include "game/content/maps/MapSceneBuilder.h"
#include "game/content/maps/MapScenes.h"
#include "game/content/maps/MapStage.h"
#include "game/content/models/BuildingModels.h"
#include "game/content/models/MapArtKit.h"
#include "game/content/models/NatureModels.h"
#include "game/content/models/StreetModels.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

namespace {

class MapArtTest : public HeadlessEngine {
 protected:
  // The base set-up has to come first, because registering and later loading scenes relies on the
  // running headless engine.
  void SetUp() override {
    HeadlessEngine::SetUp();
    MapScenes::RegisterAll(std::filesystem::path(ZANDORO_SOURCE_DIR) / "assets");
  }

  void LoadFixture(const MapData& data) {
    // The scene callback captures a shared, constant copy of the data, so the map stays alive for
    // the scene after the caller's own MapData has changed or gone.
    auto map = std::make_shared<const MapData>(data);
    SceneManager::RegisterScene("ArtFixture", [map](Scene&) { MapSceneBuilder::Build(map); });
    ASSERT_TRUE(engine->sceneManager().LoadNow("ArtFixture"));
  }

  static Transform& Folder(const char* name) {
    // Looks below the "Map" root of the loaded scene, so a scene must have been loaded before this
    // is called, and the reference belongs to that scene only.
    Transform* t = GameObject::Find("Map")->transform().Find(name);
    EXPECT_TRUE(t) << name;
    return *t;
  }

  static MapData::Decoration Deco(const std::string& type, Vector2 pos, Vector3 scale = Vector3(1)) {
    MapData::Decoration d;
    d.type = type;
    d.pos = pos;
    d.scale = scale;
    // One fixed colour for everything made here, which is what lets the lamp check expect two
    // lamps to share a mesh.
    d.color = {0.8f, 0.3f, 0.2f, 1};
    return d;
  }
};

// A small yard: one tall building, one fence, a fountain standing on a low
// box, every kind of prop in the open and one kind that has no art.
MapData Yard() {
  MapData m;
  m.name = "Yard";
  m.groundSize = {60, 60};
  MapData::Building tall;
  // Positions are (x, z) pairs: this box is centred at x -15, z 10, is 8 by 6 and is turned by 20
  // degrees. Tests reach it as child 0 of "Buildings", and the basin as child 1, following the
  // order of the list below.
  tall.box = {{-15, 10}, {8, 6}, 20};
  tall.height = 9;
  tall.seeThrough = true;
  MapData::Building basin;
  basin.box = {{15, 15}, {4, 4}, 0};
  basin.height = 1.2f;
  m.buildings = {tall, basin};
  MapData::Wall fence;
  fence.name = "fence";
  fence.box = {{0, -25}, {40, 1}, 0};
  fence.height = 1.4f;
  m.walls = {fence};
  MapData::Group g;
  g.name = "group_0";
  g.node_Player = {"p_0", {0, -10}, 0};
  m.nodes_Player = {g};
  return m;
}

}  // namespace

TEST_F(MapArtTest, EveryPieceOfEveryMapStandsOnTheGroundInsideItsBox) {
  for (const std::string& name : MapScenes::Names()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(engine->sceneManager().LoadNow(name));
    const MapData& map = *MapScenes::Get(name);
    for (const auto& d : map.decoration) EXPECT_TRUE(MapArt::HasArt(d.type)) << d.type;

    const auto& renderers = RenderWorld::Current().renderers();
    // More renderers than buildings and walls together means that something besides those two
    // groups is drawn as well.
    ASSERT_GT(renderers.size(), map.buildings.size() + map.walls.size());
    for (MeshRenderer* r : renderers) {
      ASSERT_TRUE(r->mesh);
      EXPECT_FALSE(r->mesh->vertices.empty()) << r->gameObject().name;
      Vector3 lo, hi;
      // World bounds take in the object's position, so a prop with a good mesh but a wrong height
      // is caught too. The lowest point may be at most 5 cm above or below zero.
      r->GetWorldBounds(lo, hi);
      EXPECT_GT(lo.y, -0.05f) << r->gameObject().name << " sinks";
      EXPECT_LT(lo.y, 0.05f) << r->gameObject().name << " floats";
    }

    // The building's look is on the object the rays hit, and keeps to its collider.
    Transform& buildings = Folder("Buildings");
    for (size_t i = 0; i < map.buildings.size(); ++i) {
      const auto& b = map.buildings[i];
      // Children of "Buildings" stand in the order of map.buildings, so the index alone pairs an
      // object with its data.
      GameObject& go = buildings.GetChild(static_cast<int>(i))->gameObject();
      auto* r = go.GetComponent<MeshRenderer>();
      ASSERT_TRUE(r) << go.name;
      ASSERT_TRUE(go.GetComponent<BoxCollider>());
      // Trim may stick out of the box by kTrim, and the extra 0.001 absorbs float rounding. The
      // mesh bounds are in the mesh's own space, so they compare with half the box size whatever
      // the building's yaw.
      const float trim = BuildingModels::kTrim + 1e-3f;
      EXPECT_GE(r->mesh->boundsMin().x, -b.box.size.x / 2 - trim) << go.name;
      EXPECT_LE(r->mesh->boundsMax().x, b.box.size.x / 2 + trim) << go.name;
      EXPECT_GE(r->mesh->boundsMin().z, -b.box.size.y / 2 - trim) << go.name;
      EXPECT_LE(r->mesh->boundsMax().z, b.box.size.y / 2 + trim) << go.name;
      EXPECT_GT(r->mesh->boundsMax().y, b.height * 0.5f) << go.name << " is far lower than its collider";
      // Buildings lower than 1 are left free to have a blob shadow or not.
      if (b.height >= 1.0f) {
        EXPECT_TRUE(go.GetComponent<BlobShadow>()) << go.name;
      }
    }
    Transform& walls = Folder("Walls");
    for (size_t i = 0; i < map.walls.size(); ++i) {
      const auto& w = map.walls[i];
      auto* r = walls.GetChild(static_cast<int>(i))->gameObject().GetComponent<MeshRenderer>();
      ASSERT_TRUE(r) << w.name;
      EXPECT_LE(r->mesh->boundsMax().x, w.box.size.x / 2 + BuildingModels::kTrim) << w.name;
      EXPECT_LE(r->mesh->boundsMax().z, w.box.size.y / 2 + BuildingModels::kTrim) << w.name;
    }
  }
}

TEST_F(MapArtTest, NoLampTreeMailboxOrBenchStandsWhereCarsDrive) {
  for (const std::string& name : MapScenes::Names()) {
    SCOPED_TRACE(name);
    const auto map = MapScenes::Get(name);
    ASSERT_TRUE(map);
    // The tarmac as the street art lays it: each road's lanes between its
    // sidewalks, and each crossing's whole square.
    std::vector<std::pair<std::string, MapData::Box>> traffic;
    for (size_t i = 0; i < map->decoration.size(); ++i) {
      const auto& d = map->decoration[i];
      const std::string where = d.type + " " + std::to_string(i);
      // Sidewalks are taken off both sides of the width: if a road 10 wide had sidewalks of 2, a
      // box 6 wide would remain. The length and the yaw stay as they are, so turned roads are
      // tested along their own axes.
      if (d.type == "road")
        traffic.push_back({where, {d.pos, {d.scale.x - 2 * StreetModels::SidewalkWidth(d.scale.x), d.scale.z}, d.yaw}});
      else if (d.type == "crossing")
        traffic.push_back({where, {d.pos, {d.scale.x, d.scale.z}, d.yaw}});
    }
    for (const auto& d : map->decoration) {
      if (d.type != "lamp" && d.type != "tree" && d.type != "mailbox" && d.type != "bench") continue;
      // Only the prop's centre point is tested, so a tree crown may hang over the lanes as long as
      // its trunk does not stand in them.
      for (const auto& [where, box] : traffic)
        EXPECT_FALSE(MapLoader::Inside(box, d.pos))
            << d.type << " at " << d.pos.x << ", " << d.pos.y << " in " << where;
    }
  }
}

TEST_F(MapArtTest, PropsShareMeshesAndMaterialsAcrossAScene) {
  for (const std::string& name : MapScenes::Names()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(engine->sceneManager().LoadNow(name));
    const MapData& map = *MapScenes::Get(name);
    // Sets of addresses count distinct objects: two renderers that share a mesh add one entry,
    // while equal copies of a mesh would add two and break the limits below.
    std::set<const Mesh*> meshes;
    std::set<const Material*> materials;
    // Per (type, colour): a tree mesh per variant, living or dead; one for anything else.
    std::map<std::string, std::set<const Mesh*>> byKind;
    for (MeshRenderer* r : RenderWorld::Current().renderers()) {
      meshes.insert(r->mesh.get());
      materials.insert(r->sharedMaterial().get());
    }
    for (Transform* t : Folder("Decoration").children()) {
      auto* r = t->gameObject().GetComponent<MeshRenderer>();
      ASSERT_TRUE(r) << t->gameObject().name;
      // Props are named "<type>_<index in the map's decoration>".
      const std::string& prop = t->gameObject().name;
      // For "lamp_12" the text after the last underscore is "12", giving entry 12 of the map's
      // list. The child's position would not do, since entries without an object of their own
      // leave gaps. An index beyond the list makes at() throw and fails the test.
      const auto& d = map.decoration.at(std::stoul(prop.substr(prop.rfind('_') + 1)));
      if (d.type == "road" || d.type == "plaza" || d.type == "park") continue;  // each lies on its own streets
      byKind[d.type + " " + MapArtKit::Key(d.color)].insert(r->mesh.get());
    }
    for (const auto& [kind, set] : byKind)
      EXPECT_LE(set.size(), kind.rfind("tree ", 0) == 0 ? 2u * NatureModels::kTreeVariants : 1u) << kind;
    // Buildings differ in size; everything else is a handful.
    EXPECT_LE(meshes.size(), map.buildings.size() + map.walls.size() + 40) << "distinct meshes";
    EXPECT_LE(materials.size(), 2u);
    EXPECT_GT(RenderWorld::Current().renderers().size(), meshes.size() + 20) << "the outskirts' trees share too";
  }
}

TEST_F(MapArtTest, CameraLooksDownOnTheMiddleAndTheSunLightsTheFrontsAndThrowsShadowsRight) {
  for (const std::string& name : MapScenes::Names()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(engine->sceneManager().LoadNow(name));
    const MapData& map = *MapScenes::Get(name);
    GameObject* view = GameObject::Find("Main Camera");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->tag, "MainCamera");
    Camera* camera = Camera::main();
    ASSERT_EQ(camera, view->GetComponent<Camera>());
    const Vector3 focus = MapStage::Focus(map);
    // Focus is a world position, so its z becomes the y of the flat (x, z) vector.
    const Vector2 start(focus.x, focus.z);
    EXPECT_LT(glm::length(start), 30.0f) << "in the thick of the map";
    const Vector3 p = view->transform().position();
    EXPECT_LT(p.z, start.y) << "behind the start, looking on";
    EXPECT_NEAR(p.x, start.x, 0.01f);
    // The pitch below the horizon comes from the downward part of the view direction: a forward.y
    // of -0.82 gives about 55 degrees. Anything from 47 to 63 passes.
    const float pitch = glm::degrees(std::asin(-view->transform().forward().y));
    EXPECT_NEAR(pitch, 55, 8);
    // Aims at a point 1 above the ground, about the middle of a standing character. In the
    // viewport 0.5 is the centre, and the height is given more play than the width.
    const Vector3 user = camera->WorldToViewportPoint({start.x, 1, start.y});
    EXPECT_NEAR(user.x, 0.5f, 0.05f);
    EXPECT_NEAR(user.y, 0.5f, 0.15f);
    // A phone-wide view: throws of about 10 m either side stay in sight, the
    // street 15 m away does not.
    for (float side : {-1.0f, 1.0f}) {
      const float nearX = camera->WorldToViewportPoint({start.x + side * 10.0f, 0, start.y}).x;
      const float farX = camera->WorldToViewportPoint({start.x + side * 15.0f, 0, start.y}).x;
      EXPECT_TRUE(nearX > 0.0f && nearX < 1.0f) << side;
      EXPECT_FALSE(farX > 0.0f && farX < 1.0f) << side;
      EXPECT_EQ(nearX > 0.5f, side > 0) << "world +x on the right of the screen";
    }

    GameObject* sun = GameObject::Find("Directional Light");
    ASSERT_TRUE(sun);
    Light* light = sun->GetComponent<Light>();
    ASSERT_TRUE(light);
    // With equal colours, geometry lost in the fog blends into the empty background without an
    // edge.
    EXPECT_EQ(light->fogColor, camera->backgroundColor);
    Vector3 d = light->direction();
    ASSERT_LT(d.y, -0.5f) << "from above";
    const Vector3 ground(start.x, 0, start.y);
    const Vector3 a = camera->WorldToScreenPoint(ground);
    // A shadow stretches along the flat part of the light's direction. Projecting the ground point
    // and a second one 2 units further that way shows where it falls on screen.
    const Vector3 b = camera->WorldToScreenPoint(ground + glm::normalize(Vector3(d.x, 0, d.z)) * 2.0f);
    EXPECT_GT(b.x, a.x + 5) << "shadows fall to the right";
    EXPECT_GT(b.y, a.y) << "and away up the screen";
    // The camera stands on the -z side, so the walls it sees face -z, and light travelling toward
    // +z strikes them.
    EXPECT_GT(d.z, 0.3f) << "so the walls facing the camera are in the sun";
  }
}

TEST_F(MapArtTest, EveryDecorationHasArtAnUnknownOneIsLoggedAndLandmarksBecomeTheirBuilding) {
  MapData m = Yard();
  // The row runs along z = 0, clear of the tall building, the basin and the fence, so that no
  // entry is taken for a building's landmark.
  float x = -24;
  for (const std::string& type : MapArt::DecorationTypes()) {
    Vector3 scale(1);
    if (type == "road" || type == "plaza" || type == "park" || type == "crossing") scale = {6, 1, 6};
    if (type == "awning") scale = {3, 1, 2};
    m.decoration.push_back(Deco(type, {x, 0}, scale));
    x += 3.2f;
  }
  // These three bring the list to the number of types plus 3. The unknown type and the fountain on
  // the basin get no object of their own, which leaves the number of types plus 1 as children.
  m.decoration.push_back(Deco("spaceship", {0, 20}));
  m.decoration.push_back(Deco("lamp", {5, 20}));
  m.decoration.push_back(Deco("fountain", {15, 15}));  // on the basin

  // Capture has to start before the load, because the warning is logged while the scene is being
  // built.
  LogCapture log;
  LoadFixture(m);
  log.Stop();
  const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);

  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"spaceship\""), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("Yard"), std::string::npos) << warnings[0];

  Transform& deco = Folder("Decoration");
  // Every type in the open, the second lamp; not the unknown one nor the fountain on the basin.
  ASSERT_EQ(deco.childCount(), static_cast<int>(MapArt::DecorationTypes().size()) + 1);
  std::map<std::string, const Mesh*> lamps;
  for (Transform* t : deco.children()) {
    auto* r = t->gameObject().GetComponent<MeshRenderer>();
    ASSERT_TRUE(r && r->mesh) << t->gameObject().name;
    // A bare box has 8 corners, so a simple placeholder with shared corners would not pass.
    EXPECT_GT(r->mesh->vertices.size(), 8u) << t->gameObject().name;
    EXPECT_NEAR(r->mesh->boundsMin().y, 0.0f, 0.03f) << t->gameObject().name;
    if (t->gameObject().name.rfind("lamp_", 0) == 0) lamps[t->gameObject().name] = r->mesh.get();
  }
  ASSERT_EQ(lamps.size(), 2u);
  EXPECT_EQ(lamps.begin()->second, lamps.rbegin()->second) << "lamps of one colour share their mesh";

  // The fountain is the basin's look, on the basin, within its box.
  GameObject& basin = Folder("Buildings").GetChild(1)->gameObject();
  auto* r = basin.GetComponent<MeshRenderer>();
  ASSERT_TRUE(r);
  EXPECT_GT(r->mesh->boundsMax().y, 1.5f) << "the fountain's jet rises over the basin";
  // 2.0 is half of the basin's 4 by 4 box.
  EXPECT_LE(r->mesh->boundsMax().x, 2.0f + BuildingModels::kTrim);
  // The see-through building keeps its renderer beside its collider on layer 13.
  GameObject& tall = Folder("Buildings").GetChild(0)->gameObject();
  EXPECT_EQ(tall.layer(), MapSceneBuilder::kSeeThroughLayer);
  EXPECT_TRUE(tall.GetComponent<MeshRenderer>() && tall.GetComponent<BoxCollider>());
}
