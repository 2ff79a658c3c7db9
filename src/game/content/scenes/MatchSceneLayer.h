#pragma once

#include "game/content/maps/MapData.h"

class GameObject;
class Scene;
struct GameTuning;

// What a map scene needs for a match, added after the map itself: the
// screen manager with its widgets (MatchWidgets), the user's character
// "Player" at the first player group's start, an energy pickup on each
// "Energy/<name>" marker, the scene's form ("FormGamePlay" on the arenas,
// a plain form on the zombie city and the tutorial) and "CameraRig" (a
// camFollower under the user holding the map's "Main Camera").
class MatchSceneLayer {
 public:
  // Trigger radius of a pickup, in metres.
  static constexpr float kPickupRadius = 1.2f;

  // `mapRoot` is the map's "Map" object in `scene`, the scene being built.
  static void Build(const MapData& map, GameObject& mapRoot, Scene& scene, const GameTuning& catalogue);
};
