/*
 * Turns one map's data into scene objects under a "Map" root: ground, buildings, walls, nodes,
 * energy markers and, for a tutorial, its wall and gates. Small helpers place a named object and
 * give it a solid box or a trigger, and Build calls them from top to bottom. The order matters at
 * the end: the art goes onto objects that already exist, and the fade components collect that art
 * afterwards. Ground size, agent size and solid boxes must agree with MapNavigation::Input,
 * because MapScenes registers the mesh built from that input for the same map.
 */
#include "game/content/maps/MapSceneBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/TransparentBuilding.h"
#include "game/content/maps/MapArt.h"
#include "game/content/maps/MapInfo.h"
#include "game/content/maps/MapNavigation.h"
#include "game/content/maps/MapStage.h"
#include "game/match/AllNodes.h"
#include "game/match/Node_StartPlayer.h"

namespace {

// The map's flat y becomes z in the scene. Objects stand at height 0, so a collider has to be
// raised through its own centre.
GameObject& Place(const std::string& name, Transform& parent, const Vector2& pos, float yaw) {
  GameObject& go = GameObject::Create(name, &parent);
  go.transform().SetPosition({pos.x, 0, pos.y});
  go.transform().SetEulerAngles({0, yaw, 0});
  return go;
}

GameObject& Folder(const std::string& name, Transform& parent) { return GameObject::Create(name, &parent); }

// A solid box standing on the ground: blocks characters and the mesh.
void Solid(GameObject& go, const MapData::Box& box, float height) {
  // The box is centred on its object, so it is lifted by half its height: a height of 6 gives a
  // centre of 3 and a box from 0 to 6.
  go.AddComponent<BoxCollider>(Vector3(box.size.x, height, box.size.y)).SetCenter({0, height / 2, 0});
  // The obstacle repeats the collider's box. If the two differed, the mesh would lead characters
  // into a wall or keep them off open ground.
  auto& obstacle = go.AddComponent<NavMeshObstacle>();
  obstacle.center = {0, height / 2, 0};
  obstacle.size = {box.size.x, height, box.size.y};
}

// No obstacle is added here, so a trigger volume cuts nothing out of the navigation mesh.
void Trigger(GameObject& go, const MapData::Box& box, float height) {
  auto& c = go.AddComponent<BoxCollider>(Vector3(box.size.x, height, box.size.y));
  c.SetCenter({0, height / 2, 0});
  c.SetTrigger(true);
}

Transform& Node(const MapData::Node& n, Transform& parent) { return Place(n.name, parent, n.pos, n.yaw).transform(); }

}  // namespace

GameObject& MapSceneBuilder::Build(std::shared_ptr<const MapData> shared,
                                   std::shared_ptr<MapArtCache::Shelf> artShelf) {
  const MapData& map = *shared;
  GameObject& root = GameObject::Create("Map");
  root.AddComponent<MapInfo>().map = shared;
  Transform& top = root.transform();

  auto& surface = Folder("Ground", top).AddComponent<NavMeshSurface>();
  surface.size = map.groundSize;
  surface.agentRadius = MapNavigation::kAgentRadius;
  surface.agentHeight = MapNavigation::kAgentHeight;

  Transform& buildings = Folder("Buildings", top).transform();
  for (size_t i = 0; i < map.buildings.size(); ++i) {
    const auto& b = map.buildings[i];
    GameObject& go = Place("Building_" + std::to_string(i), buildings, b.box.center, b.box.yaw);
    go.SetLayer(b.seeThrough ? kSeeThroughLayer : kDefaultLayer);
    // A thrown weapon sticks in a building as it does in a wall.
    go.tag = "MeshCollider";
    Solid(go, b.box, b.height);
    if (b.hasInside) {
      // Its own object, so the fade reacts to this volume and not to the walls.
      GameObject& inside = Place("Inside", go.transform(), b.inside.center, b.inside.yaw);
      Trigger(inside, b.inside, b.height);
    }
  }

  Transform& walls = Folder("Walls", top).transform();
  for (const auto& w : map.walls) {
    GameObject& go = Place(w.name, walls, w.box.center, w.box.yaw);
    go.tag = "MeshCollider";
    Solid(go, w.box, w.height);
  }

  GameObject& nodesObject = Folder("AllNodes", top);
  auto& nodes = nodesObject.AddComponent<AllNodes>();
  Transform& move = Folder("nodes_MoveAI", nodesObject.transform()).transform();
  // The lists hold addresses of the scene transforms, in the order of the map data.
  for (const auto& n : map.nodes_MoveAI) nodes.nodes_MoveAI.push_back(&Node(n, move));
  Transform& starts = Folder("nodes_StartGame", nodesObject.transform()).transform();
  for (const auto& n : map.nodes_StartGame) nodes.nodes_StartGame.push_back(&Node(n, starts));
  Transform& groups = Folder("nodes_Player", nodesObject.transform()).transform();
  for (const auto& g : map.nodes_Player) {
    GameObject& go = Folder(g.name, groups);
    auto& group = go.AddComponent<Node_StartPlayer>();
    group.node_Player = &Node(g.node_Player, go.transform());
    for (const auto& z : g.node_Zombie) group.node_Zombie.push_back(&Node(z, go.transform()));
    nodes.nodes_Player.push_back(&group);
  }

  Transform& energy = Folder("Energy", top).transform();
  for (const auto& e : map.energy) Node(e, energy);

  if (map.hasTutorial) {
    const auto& t = map.tutorial;
    Transform& tut = Folder("Tutorial", top).transform();
    // The wall stops the user but not the mesh, so the passage behind it is
    // walkable the moment the wall is hidden.
    GameObject& wall = Place(t.wall.name, tut, t.wall.box.center, t.wall.box.yaw);
    wall.tag = "MeshCollider";
    wall.AddComponent<BoxCollider>(Vector3(t.wall.box.size.x, t.wall.height, t.wall.box.size.y));
    Place("Passage", tut, t.passage.center, t.passage.yaw);
    // Both gate volumes are given a fixed height and reach from the ground up to 2.
    Trigger(Place("EndTut_0", tut, t.firstGate.box.center, t.firstGate.box.yaw), t.firstGate.box, 2);
    Trigger(Place("EndTut_1", tut, t.finishGate.box.center, t.finishGate.box.yaw), t.finishGate.box, 2);
  }

  // The shelf is moved into the call, so artShelf must not be used below this line.
  MapArt::Build(map, root, std::move(artShelf));
  // The swap lists the building's art, so it comes after the art is on.
  for (Transform* building : buildings.children()) {
    // A building without an authored inside has no such child and is passed over.
    if (Transform* inside = building->Find("Inside")) {
      inside->gameObject().AddComponent<TransparentBuilding>().Collect(building->gameObject());
    }
  }
  MapStage::Build(map);
  return root;
}
