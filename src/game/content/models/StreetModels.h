#pragma once

#include <functional>

#include "engine/core/MathTypes.h"

class MeshBuilder;

// The flat art of a map: the ground with its rim and the land beyond it, and
// the streets laid on it (roads, crossings, plazas, parks). Everything lies a
// few centimetres above y = 0, in layers that never fight: ground, park,
// plaza, road, marks.
class StreetModels {
 public:
  // Layer heights.
  static constexpr float kParkY = 0.008f;
  static constexpr float kPlazaY = 0.012f;
  static constexpr float kRoadY = 0.02f;
  static constexpr float kMarkY = 0.026f;
  static constexpr float kSidewalkHeight = 0.07f;

  struct Style {
    bool cobbles = false;  // warm streets are paved in setts, without lane marks
    bool ruined = false;   // cracks, scorch marks, darker patches
  };

  // The ground rectangle (centred on the origin) in tiles of slightly varied colour,
  // darker along its edge.
  static void Ground(MeshBuilder& b, const Vector2& size, const Color& color, bool ruined);
  // A stone kerb around the ground and the land beyond it, out to `reach`.
  static void Surround(MeshBuilder& b, const Vector2& size, const Color& ground, float reach);

  // A road of `width` along its local z, `length` long. `covered(x, z, margin)`
  // says where another street crosses it (local coordinates; crossings grown
  // by `margin` for their stripes), so kerbs and marks stop there. Where two
  // roads cross, one of them paves the whole square, kerb to kerb, and the
  // other `yields(z)` and leaves its tarmac out, so the two never overlap.
  using Covered = std::function<bool(float x, float z, float margin)>;
  using Yields = std::function<bool(float z)>;
  static void Road(MeshBuilder& b, float width, float length, const Color& street, const Style& style,
                   const Covered& covered, const Yields& yields = {});
  static float SidewalkWidth(float roadWidth);
  // Zebra stripes on the four roads leading into a crossing square of `width`.
  static constexpr float kStripeReach = 2.8f;
  static void Crossing(MeshBuilder& b, float width, const Color& paint);
  static void Plaza(MeshBuilder& b, const Vector2& size, const Color& color, bool ruined);
  // Grass, two crossing paths and a flower bed in each quarter where `open(x, z)`
  // (local) says nothing stands on it, such as a pond.
  static void Park(MeshBuilder& b, const Vector2& size, const Color& grass,
                   const std::function<bool(float x, float z)>& open = {});
  // A gravel footpath of `width` along its local z with a stone edge and a few slabs.
  static void Path(MeshBuilder& b, float width, float length, const Color& gravel);
};
