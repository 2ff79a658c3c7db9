#pragma once

#include <vector>

#include "engine/core/MathTypes.h"

// Plain data for a navigation mesh build: flat walkable rectangles, solid
// boxes standing on them, and the size of the characters that walk there.
// All in world space; yaw is in degrees about +y, as the Transform turns.

struct NavAgentSettings {
  float radius = 0.5f;      // kept away from every wall and obstacle by this much
  float height = 2.0f;      // obstacles lower than this above the ground still block
  float maxClimb = 0.4f;    // steps up to this height are walked over
  float maxSlope = 45.0f;   // degrees
  float cellSize = 0.25f;   // horizontal resolution of the build
  float cellHeight = 0.1f;  // vertical resolution of the build
};

struct NavGroundRect {
  Vector3 center{0, 0, 0};  // y is the ground height
  Vector2 size{0, 0};       // along x and z before the yaw
  float yaw = 0;
};

struct NavObstacleBox {
  Vector3 center{0, 0, 0};
  Vector3 size{0, 0, 0};  // along x, y, z before the yaw
  float yaw = 0;
};

struct NavBuildInput {
  std::vector<NavGroundRect> grounds;
  std::vector<NavObstacleBox> obstacles;
  NavAgentSettings agent;
};
