#pragma once

#include <string>

#include "engine/core/MathTypes.h"

class MeshBuilder;

// One building as one mesh in its own space: the footprint centred on the
// origin (x by z), standing on y = 0, up to `height` (roof props and pitched
// roofs may rise above it; nothing leaves the footprint by more than kTrim).
// The look follows the data: a low box is a pond, a box carrying a landmark
// becomes that landmark, small low buildings are houses with pitched roofs,
// the rest are blocks with rows of windows, a door and roof clutter.
class BuildingModels {
 public:
  static constexpr float kTrim = 0.25f;

  enum class Mood { Bright, Ruined };

  struct Plan {
    Vector2 size{6, 6};
    float height = 6;
    Color color{1, 1, 1, 1};
    Mood mood = Mood::Bright;
    // A landmark standing on this box ("fountain", "slide", "wreck", "awning",
    // "clock"), with its colour; empty for none.
    std::string landmark;
    Color landmarkColor{1, 1, 1, 1};
    // Local direction the door faces (one of ±x, ±z).
    Vector3 front{0, 0, -1};
    uint32_t seed = 0;  // picks windows, roof props and wear
  };

  enum class Style { Pond, Landmark, House, Block, Tower };
  static Style StyleOf(const Plan& plan);

  static void Build(MeshBuilder& b, const Plan& plan);
  // The landmarks a building can carry.
  static bool CarriesLandmark(const std::string& type);
};
