#pragma once

#include <memory>

#include "game/content/maps/MapArtCache.h"
#include "game/content/maps/MapData.h"

class GameObject;

// Lays a map out as scene objects in the scene being built:
//   Map (MapInfo)
//     Ground (NavMeshSurface)
//     Buildings/Building_<i> (BoxCollider, NavMeshObstacle; layer 13 when it
//       may fade, else 0) with an Inside child (trigger BoxCollider,
//       TransparentBuilding over the building's art) when authored
//     Walls/<name> (tag "MeshCollider", BoxCollider, NavMeshObstacle)
//     AllNodes (AllNodes)
//       nodes_MoveAI/<name>, nodes_StartGame/<name>,
//       nodes_Player/<group> (Node_StartPlayer)/<player and zombie node names>
//     Energy/<name>  (markers; the pickups come with the match)
//     Tutorial/obj_Wall_0, Tutorial/Passage, Tutorial/EndTut_0, Tutorial/EndTut_1
//     Decoration/<type>_<i>  (props; the rest of the art sits on the objects above)
// plus "Main Camera" and "Directional Light" beside the root (MapStage).
// Characters are not placed here.
class MapSceneBuilder {
 public:
  static constexpr int kSeeThroughLayer = 13;
  static constexpr int kDefaultLayer = 0;

  // Returns the root object. The art's meshes come from `artShelf` when an
  // earlier load of the map left them there (MapArt::Build).
  static GameObject& Build(std::shared_ptr<const MapData> map, std::shared_ptr<MapArtCache::Shelf> artShelf = nullptr);
};
