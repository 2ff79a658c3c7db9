/*
 * Loads the registered map scenes and checks that they carry, and play like, the map data behind
 * them. Registration in the fixture reads the maps and leaves their navigation meshes in a cache
 * folder, and the tests then load scenes by name and use the engine's physics, navigation and
 * object lookups on them. Several tests depend on that order: the cache test expects the files to
 * exist already, and the scene test expects no further mesh build. Others send an agent around a
 * building, walk a character through the tutorial, reload a map to see what is reused, and
 * register a folder that lacks a map.
 */
#include "game/content/maps/MapScenes.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshFileCache.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/maps/MapInfo.h"
#include "game/content/maps/MapLoader.h"
#include "game/content/maps/MapNavigation.h"
#include "game/match/AllNodes.h"
#include "support/HeadlessEngine.h"

namespace {

// Notes which gates the user's character has walked into, in order.
std::vector<std::string>* gateLog = nullptr;
class GateWatch : public Component {
 public:
  void OnTriggerEnter(Collider& other) override {
    // Outside the tutorial test the log pointer is null and nothing is noted. Each entry adds a
    // name, so walking into a gate twice would show up as a repeated name.
    if (other.gameObject().tag == "Player" && gateLog) gateLog->push_back(gameObject().name);
  }
};

class MapScenesTest : public HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    MapScenes::RegisterAll(std::filesystem::path(ZANDORO_SOURCE_DIR) / "assets");
  }

  // Two roaming or start nodes with a building squarely between them.
  static bool AcrossABuilding(const MapData& map, Vector2& a, Vector2& b) {
    std::vector<Vector2> spots;
    for (const auto& n : map.nodes_MoveAI) spots.push_back(n.pos);
    for (const auto& n : map.nodes_StartGame) spots.push_back(n.pos);
    for (const auto& building : map.buildings) {
      // Small boxes are skipped, since passing one would hardly lengthen the path.
      if (building.box.size.x < 4 || building.box.size.y < 4) continue;
      for (const Vector2& p : spots)
        for (const Vector2& q : spots) {
          float d = glm::distance(p, q);
          // The middle of the line must lie in the building: nodes at (0, 0) and (20, 0) need it
          // to cover (10, 0). Pairs more than 30 apart are left out to keep the walk short. A node
          // paired with itself has its own position as the middle, so it matches only if it stands
          // inside the box.
          if (d > 30 || !MapLoader::Inside(building.box, (p + q) * 0.5f)) continue;
          a = p;
          b = q;
          return true;
        }
    }
    return false;
  }
};

}  // namespace

TEST_F(MapScenesTest, EachSceneCarriesItsMap) {
  for (const std::string& name : MapScenes::Names()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(engine->sceneManager().LoadNow(name));
    std::shared_ptr<const MapData> map = MapScenes::Get(name);
    ASSERT_TRUE(map);
    GameObject* root = GameObject::Find("Map");
    ASSERT_TRUE(root);
    // Compares pointers, so the scene must hold the registered map itself and not an equal copy.
    EXPECT_EQ(root->GetComponent<MapInfo>()->map, map);

    ASSERT_TRUE(AllNodes::Instance);
    AllNodes& nodes = *AllNodes::Instance;
    EXPECT_EQ(nodes.nodes_MoveAI.size(), map->nodes_MoveAI.size());
    EXPECT_EQ(nodes.nodes_StartGame.size(), map->nodes_StartGame.size());
    ASSERT_EQ(nodes.nodes_Player.size(), map->nodes_Player.size());
    // The last group and its last bot stand for the rest: a list cut short or shifted would show
    // at its end.
    const auto& g = map->nodes_Player.back();
    const Node_StartPlayer& group = *nodes.nodes_Player.back();
    EXPECT_EQ(group.node_Player->gameObject().name, g.node_Player.name);
    EXPECT_EQ(group.node_Zombie.size(), g.node_Zombie.size());
    Vector3 p = group.node_Zombie.back()->position();
    EXPECT_NEAR(p.x, g.node_Zombie.back().pos.x, 1e-4);
    EXPECT_NEAR(p.z, g.node_Zombie.back().pos.y, 1e-4);

    // The scene's mesh input is the one the loader checked.
    NavBuildInput fromScene = Navigation::CollectInput(SceneManager::GetActiveScene());
    NavBuildInput fromMap = MapNavigation::Input(*map);
    // Stops here on a mismatch, because the loop below uses one index for both lists and also
    // requires the same order.
    ASSERT_EQ(fromScene.obstacles.size(), fromMap.obstacles.size());
    for (size_t i = 0; i < fromMap.obstacles.size(); ++i) {
      EXPECT_NEAR(glm::distance(fromScene.obstacles[i].center, fromMap.obstacles[i].center), 0, 1e-3);
      EXPECT_NEAR(glm::distance(fromScene.obstacles[i].size, fromMap.obstacles[i].size), 0, 1e-3);
    }
    // So the scene walks the very mesh the check built, with no build of its own.
    Navigation& nav = engine->Module<Navigation>();
    EXPECT_TRUE(nav.mesh());
    EXPECT_EQ(nav.meshBuilds(), 0);

    Transform* buildings = root->transform().Find("Buildings");
    ASSERT_TRUE(buildings);
    for (size_t i = 0; i < map->buildings.size(); ++i) {
      GameObject& b = buildings->GetChild(static_cast<int>(i))->gameObject();
      EXPECT_EQ(b.layer(), map->buildings[i].seeThrough ? 13 : 0);
      Transform* inside = b.transform().Find("Inside");
      EXPECT_EQ(inside != nullptr, map->buildings[i].hasInside);
      if (inside) {
        EXPECT_TRUE(inside->gameObject().GetComponent<BoxCollider>()->isTrigger());
      }
    }
    // A ray on layer 13 alone finds a see-through building and passes the others.
    for (size_t i = 0; i < map->buildings.size(); ++i) {
      const auto& mb = map->buildings[i];
      // The ray starts 60 in front of the building's centre at height 1 and runs 120 along +z, so
      // it ends 60 behind it. The mask has only bit 13 set.
      Vector3 from(mb.box.center.x, 1, mb.box.center.y - 60);
      RaycastHit hit;
      bool struck = Physics::Raycast(from, {0, 0, 1}, 120, 1 << 13, hit);
      if (mb.seeThrough) {
        ASSERT_TRUE(struck) << "building " << i;
        EXPECT_EQ(hit.collider->gameObject().layer(), 13);
      } else if (struck) {
        // Another fading building may stand on the same line, so a hit is fine as long as it is
        // not this solid one. For the same reason the case above checks only the layer of what was
        // struck.
        EXPECT_NE(&hit.collider->gameObject(), &buildings->GetChild(static_cast<int>(i))->gameObject());
      }
    }
    // Thrown weapons stick in walls and buildings alike, but not in the fade volumes.
    for (Transform* w : root->transform().Find("Walls")->children()) EXPECT_EQ(w->gameObject().tag, "MeshCollider");
    for (Transform* b : buildings->children()) {
      EXPECT_EQ(b->gameObject().tag, "MeshCollider");
      if (Transform* inside = b->Find("Inside")) {
        EXPECT_NE(inside->gameObject().tag, "MeshCollider");
      }
    }
  }
  // These objects exist in the tutorial scene only, so this part relies on the tutorial being the
  // last name in MapScenes::Names.
  GameObject* wall = GameObject::Find("obj_Wall_0");
  ASSERT_TRUE(wall) << "the tutorial was loaded last";
  EXPECT_EQ(wall->tag, "MeshCollider");
  EXPECT_TRUE(GameObject::Find("EndTut_0")->GetComponent<BoxCollider>()->isTrigger());
  EXPECT_TRUE(GameObject::Find("EndTut_1"));
}

TEST_F(MapScenesTest, AgentWalksAroundABuildingOnEveryArena) {
  for (const char* name : {"FormGamePlay_0", "FormGamePlay_1", "FormGamePlay_2"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(engine->sceneManager().LoadNow(name));
    Vector2 a{0, 0}, b{0, 0};
    ASSERT_TRUE(AcrossABuilding(*MapScenes::Get(name), a, b));
    GameObject& walker = GameObject::Create("Walker");
    walker.transform().SetPosition({a.x, 0, a.y});
    auto& agent = walker.AddComponent<NavMeshAgent>();
    agent.speed = 6;
    agent.acceleration = 20;
    const Vector3 target(b.x, 0, b.y);
    ASSERT_TRUE(agent.SetDestination(target));
    int frames = 0;
    // Gives up after 1800 frames, 30 seconds at 60 frames a second, so that a stuck agent fails
    // the check below and does not hang the test.
    while (frames < 60 * 30 && glm::distance(walker.transform().position(), target) > 0.5f) {
      Frames(1);
      ++frames;
    }
    EXPECT_LT(glm::distance(walker.transform().position(), target), 0.5f)
        << "from (" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
    // It went round: longer than the straight line through the building.
    EXPECT_GT(frames / 60.0f * 6.0f, glm::distance(a, b));
  }
}

// Start-up keeps each map's mesh in the cache folder; the next start-up reads
// it back, the same mesh to the byte, and a damaged file is built again.
TEST_F(MapScenesTest, TheNextStartUpReadsEachMapsKeptMesh) {
  const std::filesystem::path assets = std::filesystem::path(ZANDORO_SOURCE_DIR) / "assets";
  // Points at the folder that registration has filled during SetUp.
  const NavMeshFileCache kept(platform->CacheFolder() / "navmesh");
  for (const std::string& name : MapScenes::Names()) {
    ASSERT_TRUE(std::filesystem::exists(kept.FileFor(name))) << name;
    const auto map = MapScenes::Get(name);
    NavMeshFileCache::Source source;
    const auto read = kept.Get(name, MapNavigation::Input(*map), nullptr, &source);
    ASSERT_TRUE(read) << name;
    // The source shows where the mesh came from. Without it, a mesh quietly built anew would look
    // just like one read from the file.
    EXPECT_EQ(source, NavMeshFileCache::Source::Disk) << name;
    EXPECT_EQ(read->TileBytes(), NavMeshBuilder::Build(MapNavigation::Input(*map))->TileBytes()) << name;
  }
  // Cuts the file to its first 100 bytes, after the loop above has confirmed that it was whole.
  std::filesystem::resize_file(kept.FileFor("FormGamePlay_1"), 100);
  MapScenes::Checks checks = MapScenes::StartChecks(assets);
  for (size_t i = 0; i < checks.size(); ++i) {
    // get() waits for the check to finish. Once the loop is through, the damaged file has been
    // dealt with and the last read below cannot overtake the repair.
    const MapScenes::Checked done = checks[i].get();
    ASSERT_TRUE(done.mesh);
    EXPECT_EQ(done.mesh->TileBytes(), NavMeshBuilder::Build(MapNavigation::Input(*done.map))->TileBytes());
  }
  NavMeshFileCache::Source source;
  kept.Get("FormGamePlay_1", MapNavigation::Input(*MapScenes::Get("FormGamePlay_1")), nullptr, &source);
  // Reading from disk again proves that the rebuilt mesh was also written back, and not just
  // handed to the caller.
  EXPECT_EQ(source, NavMeshFileCache::Source::Disk);
}

// A map loaded again (the home arena after every match) draws the meshes of
// its first load, built once, while its materials are made afresh.
TEST_F(MapScenesTest, ALoadedAgainMapReusesItsArtMeshes) {
  // Searches the scene that is loaded at the moment of the call, so the same function serves
  // before and after the reload. A missing building gives null, which the callers test for.
  auto art = [] {
    std::vector<const MeshRenderer*> found;
    for (const char* path : {"Buildings/Building_0", "Buildings/Building_1"}) {
      Transform* t = GameObject::Find("Map")->transform().Find(path);
      found.push_back(t ? t->gameObject().GetComponent<MeshRenderer>() : nullptr);
    }
    return found;
  };
  ASSERT_TRUE(engine->sceneManager().LoadNow("FormGamePlay_0"));
  // Keeps shared pointers and not the renderers, which belong to a scene that is about to be
  // replaced.
  std::vector<MeshPtr> meshes;
  std::vector<MaterialPtr> materials;  // held, so a new one cannot take an old address
  for (const MeshRenderer* r : art()) {
    ASSERT_TRUE(r && r->mesh);
    meshes.push_back(r->mesh);
    materials.push_back(r->sharedMaterials.at(0));
  }
  // Another map in between makes sure that the first scene is really left before it is loaded
  // again.
  ASSERT_TRUE(engine->sceneManager().LoadNow("FormGamePlay_1"));
  ASSERT_TRUE(engine->sceneManager().LoadNow("FormGamePlay_0"));
  const std::vector<const MeshRenderer*> again = art();
  for (size_t i = 0; i < again.size(); ++i) {
    ASSERT_TRUE(again[i]);
    EXPECT_EQ(again[i]->mesh, meshes[i]);
    EXPECT_NE(again[i]->sharedMaterials.at(0), materials[i]);
  }
}

TEST_F(MapScenesTest, BrokenMapStopsRegistration) {
  namespace fs = std::filesystem;
  fs::path assets = folder / "assets";
  fs::create_directories(assets / "maps");
  // All maps are copied and one is then removed, so the missing file is the only reason for
  // registration to stop.
  for (const std::string& name : MapScenes::Names())
    fs::copy_file(fs::path(ZANDORO_SOURCE_DIR) / "assets" / "maps" / (name + ".json"),
                  assets / "maps" / (name + ".json"));
  fs::remove(assets / "maps" / "FormZombieCity.json");
  try {
    MapScenes::RegisterAll(assets);
    FAIL() << "a missing map passed";
  } catch (const MapLoader::Error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("maps/FormZombieCity.json: cannot be read", 0), 0u) << e.what();
  }
}

// The tutorial as the user plays it: reach the practice bots, find the way
// out shut, walk through the first gate and the finish gate once the wall is
// hidden, and keep walking straight on while the home scene loads.
TEST_F(MapScenesTest, TutorialYardPlaysThrough) {
  ASSERT_TRUE(engine->sceneManager().LoadNow("FormTutorial"));
  std::shared_ptr<const MapData> map = MapScenes::Get("FormTutorial");
  std::vector<std::string> gates;
  // The watchers write to this local list through the shared pointer, which therefore has to be
  // cleared before the test ends.
  gateLog = &gates;
  for (const char* name : {"EndTut_0", "EndTut_1"}) GameObject::Find(name)->AddComponent<GateWatch>();
  GameObject* wall = GameObject::Find("obj_Wall_0");
  ASSERT_TRUE(wall);
  ASSERT_TRUE(GameObject::Find("Passage"));

  const Vector2 start = map->nodes_Player[0].node_Player.pos;
  GameObject& user = GameObject::Create("Player");
  user.tag = "Player";
  user.SetLayer(8);
  user.transform().SetPosition({start.x, 0, start.y});
  auto& mover = user.AddComponent<CharacterController>(0.5f);
  // 0.18 units per frame, so a walk of 400 frames covers at most 72 units.
  const float step = 9.0f * 0.02f;  // a grown character's run
  // Aims at the target again on each frame and stops within 0.3 of it. Running out of frames is
  // not an error here, since one walk is meant to be blocked, so the callers check where the
  // character ended up.
  auto walkTo = [&](Vector2 to, int frames) {
    for (int i = 0; i < frames; ++i) {
      Vector3 p = user.transform().position();
      Vector3 d(to.x - p.x, 0, to.y - p.z);
      if (glm::length(d) < 0.3f) return;
      mover.Move(glm::normalize(d) * std::min(step, glm::length(d)));
      Frames(1);
    }
  };
  auto at = [&] { return Vector2(user.transform().position().x, user.transform().position().z); };

  for (const auto& bot : map->nodes_Player[0].node_Zombie) {
    // Heads for a spot 1.5 in front of the bot. With the 0.3 that walkTo leaves, the character
    // stands at most 1.8 away, inside the limit of 2.
    walkTo(bot.pos + Vector2(0, -1.5f), 400);
    EXPECT_LT(glm::distance(at(), bot.pos), 2.0f) << bot.name << " can be walked up to";
  }
  const Vector2 exit = map->tutorial.finishGate.box.center;
  // Lines up with the exit 3 units before the wall first, so that the next walk runs straight at
  // the wall and cannot miss it sideways.
  walkTo({exit.x, map->tutorial.wall.box.center.y - 3}, 400);
  walkTo(exit, 400);
  EXPECT_LT(at().y, map->tutorial.wall.box.center.y) << "the way out is shut until the wall opens";
  EXPECT_TRUE(gates.empty());

  // Deactivating the wall object is what opens the way. Nothing else changes between the blocked
  // walk and this one.
  wall->SetActive(false);
  walkTo(exit, 600);
  // Equality with the full list demands both gates, in this order and once each.
  EXPECT_EQ(gates, (std::vector<std::string>{"EndTut_0", "EndTut_1"}));
  // Straight on for a second, as the character goes while the home scene loads.
  const Vector2 before = at();
  for (int i = 0; i < 50; ++i) {
    mover.Move({0, 0, step});
    Frames(1);
  }
  // 50 steps of 0.18 make 9 units, and at least 8.1 of them have to be covered, so an obstacle
  // close behind the gate would fail this.
  EXPECT_GT(at().y - before.y, 0.9f * 50 * step) << "room to walk on past the finish gate";
  gateLog = nullptr;
}
