#pragma once

#include <string>

#include "engine/core/MathTypes.h"

class MeshBuilder;

// The maps' street furniture and landmarks, standing on their local origin,
// facing +z unless told. The ones that sit on a solid box of the map
// (fountain, slide, wreck, stall) fill the box they are given, so the art
// and the collider agree.
class StreetFurniture {
 public:
  static void Lamp(MeshBuilder& b, const Color& light);
  static void Bench(MeshBuilder& b, const Color& wood);
  static void Mailbox(MeshBuilder& b, const Color& paint);
  // A practice dummy with a target on its chest, facing -z (towards the start).
  static void Target(MeshBuilder& b, const Color& paint);
  static void FireBarrel(MeshBuilder& b, const Color& flame);
  // A parked hatchback, 1.8 wide and 3.8 long, nose towards +z.
  static void Car(MeshBuilder& b, const Color& paint);
  static void Hydrant(MeshBuilder& b, const Color& paint);
  // A litter bin with a lid.
  static void Bin(MeshBuilder& b, const Color& paint);
  static void TrafficCone(MeshBuilder& b, const Color& paint);
  // A clock on a post; on a tower the faces are part of the tower.
  static void StreetClock(MeshBuilder& b, const Color& face);
  // A clock face of `radius` on the plane z = 0, facing -z.
  static void ClockFace(MeshBuilder& b, float radius, const Color& face);

  // Box-filling landmarks: `box` is the size (x, height, z).
  static void Fountain(MeshBuilder& b, const Vector3& box, const Color& stone, const Color& water);
  static void Slide(MeshBuilder& b, const Vector3& box, const Color& frame, const Color& chute);
  static void Wreck(MeshBuilder& b, const Vector3& box, const Color& paint);
  // A market stall with a striped awning over it.
  static void Stall(MeshBuilder& b, const Vector3& box, const Color& body, const Color& stripes);
  // The awning alone, on four poles, over a (x, z) patch.
  static void Awning(MeshBuilder& b, const Vector2& size, float height, const Color& stripes);
};
