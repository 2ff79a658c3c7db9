#pragma once

#include "engine/core/MathTypes.h"
#include "game/content/maps/MapData.h"

class GameObject;

// The in-match view of a map scene: "Main Camera" (tag "MainCamera") looking
// down at a slant, from the height the match plays at, over a street in the
// middle of the map, and the
// "Directional Light" with the map's sky, ambient and fog. The match's camera
// follower moves this camera later; the names stay.
class MapStage {
 public:
  // Offset of the camera from the spot it watches, and the field of view.
  static constexpr float kHeight = 34.0f;
  static constexpr float kBack = 22.0f;
  static constexpr float kFieldOfView = 55.0f;

  struct Mood {
    Color sky;
    Color sun;
    float sunIntensity;
    Color ambientSky;
    Color ambientGround;
    Color shadow;
    float fogStart;
    float fogEnd;
  };
  static Mood MoodOf(MapData::Kind kind);

  // The spot the camera watches until a match takes it over.
  static Vector3 Focus(const MapData& map);
  static void Build(const MapData& map);
};
